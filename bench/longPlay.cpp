// The program as it ships, but for its reels, for long runs of the memory
// soak (xsoak): at a stake of 1 the game's own reels empty the bank of 1000
// after some 11,000 spins on average. Here every 100th spin pays 50 times
// the stake, so the bank grows by about 0.4 a spin and one run can play 10^5.
// Everything else, windows, platform and look, is the program's own run.
#include "RandomReels.h"
#include "SystemTimeOfDay.h"
#include "runProgram.h"

#include <QApplication>

namespace {

class BankKeepingReels : public zvonkopad::ReelSource
{
public:
    explicit BankKeepingReels(zvonkopad::TimeOfDay &clock) : random_(clock) {}

    [[nodiscard]] zvonkopad::ReelSymbols drawSpin() override
    {
        if (++spins_ % 100 == 0) {
            return {4, 4, 4};
        }
        return random_.drawSpin();
    }

private:
    zvonkopad::RandomReels random_;
    long spins_ = 0;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    zvonkopad::SystemTimeOfDay clock;
    BankKeepingReels reels(clock);
    return zvonkopad::runProgram(app, reels);
}
