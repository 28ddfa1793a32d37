/*
 * Fills a fixed window with six rows, each showing three equal pictures and a payout label. The
 * constructor walks the Rows table once: a row's symbol index selects its picture, its accessible
 * name and its payout, so the three cannot disagree. No handlers are connected and no state is
 * kept afterwards.
 */
#include "frmCombo.h"

#include "Controls.h"
#include "GameState.h"
#include "PictureBox.h"
#include "PictureSet.h"
#include "SymbolNames.h"
#include "WindowFrame.h"

#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QPalette>
#include <QRect>

#include <array>

namespace zvonkopad {

namespace {

struct ComboRow
{
    // Index 0 to 5 into the pictures, names and PayoutTable alike.
    int symbol;
    std::array<const char *, 3> boxes; // left to right, at x = 8, 152, 296
    int top;
    const char *label;
    QRect labelRect; // wide enough for "=x" and the symbol's payout
};

// One row per symbol; each label says what three of its symbol pay.
constexpr std::array<ComboRow, SymbolCount> Rows{{
    {0, {"Picture1", "Picture2", "Picture3"}, 8, "Label1", {440, 24, 57, 41}},
    {1, {"Picture4", "Picture5", "Picture6"}, 88, "Label2", {440, 104, 57, 41}},
    {2, {"Picture7", "Picture8", "Picture9"}, 168, "Label3", {440, 184, 73, 41}},
    {3, {"Picture10", "Picture11", "Picture12"}, 248, "Label4", {440, 264, 73, 41}},
    {4, {"Picture13", "Picture14", "Picture15"}, 328, "Label5", {440, 344, 73, 41}},
    {5, {"Picture16", "Picture17", "Picture18"}, 408, "Label6", {440, 424, 89, 41}},
}};

// Boxes 137 wide at a step of 144 leave gaps of 7: the first ends at 8 + 137 = 145, the next
// starts at 152.
constexpr std::array<int, 3> BoxLeft{8, 152, 296};
constexpr QSize BoxSize{137, 73};
constexpr FontStyle LabelFont{ArialBlack, 20.25};

} // namespace

frmCombo::frmCombo()
{
    setObjectName(QStringLiteral("frmCombo"));
    setWindowTitle(QStringLiteral("Выигрышные комбинации"));
    setWindowIcon(programIcon());
    setBackground(this, QColor(0x911EC1));
    // The layout uses absolute positions, so the client size is fixed to match it.
    fixClientSize(this, {538, 497}, Qt::WindowCloseButtonHint);

    // The labels write in the standard label colour on the purple.
    const QRgb labelText = QApplication::palette().color(QPalette::WindowText).rgb();
    for (const ComboRow &row : Rows) {
        for (std::size_t column = 0; column < BoxLeft.size(); ++column) {
            PictureBox *box = addPictureBox(this, row.boxes[column],
                                            QRect(QPoint(BoxLeft[column], row.top), BoxSize),
                                            symbolPicture(row.symbol));
            box->setAccessibleName(QString::fromUtf8(symbolName(row.symbol)));
        }
        // The label layout takes a bare char pointer, so this named array keeps the bytes alive
        // until addLabel() has returned.
        const QByteArray payout =
            QStringLiteral("=x%1").arg(PayoutTable[static_cast<std::size_t>(row.symbol)]).toUtf8();
        addLabel(this,
                 {row.label, row.labelRect, payout.constData(), labelText, Transparent, LabelFont});
    }
}

} // namespace zvonkopad
