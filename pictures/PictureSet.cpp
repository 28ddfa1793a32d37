#include "PictureSet.h"

#include "ReelSource.h"

#include <QHash>
#include <QtGlobal>

#include <array>
#include <cstddef>

namespace zvonkopad {

namespace {

// The symbols come first, in the order of their index.
constexpr std::array<const char *, 10> pictureFiles = {
    "symbol0.jpg", "symbol1.jpg", "symbol2.jpg", "symbol3.jpg",  "symbol4.jpg",
    "symbol5.jpg", "start.jpg",   "game.jpg",    "gameover.jpg", "program.ico",
};

bool isPictureFile(const QString &fileName)
{
    for (const char *name : pictureFiles) {
        if (fileName == QLatin1String(name)) {
            return true;
        }
    }
    return false;
}

// Never freed on purpose: a QPixmap must not outlive the QApplication, and a
// static cache would be destroyed after main() has already destroyed it. The
// operating system takes the memory back when the program ends.
QHash<QString, QPixmap *> &cache()
{
    static auto *pictures = new QHash<QString, QPixmap *>;
    return *pictures;
}

} // namespace

const QPixmap &loadPicture(const QString &fileName)
{
    QHash<QString, QPixmap *> &pictures = cache();
    if (QPixmap *known = pictures.value(fileName)) {
        return *known;
    }
    if (!isPictureFile(fileName)) {
        qFatal("loadPicture: no built-in picture named \"%s\"", qPrintable(fileName));
    }
    auto *picture = new QPixmap(QStringLiteral(":/pictures/") + fileName);
    if (picture->isNull()) {
        // Only a broken build can get here: the files are compiled in.
        qFatal("loadPicture: built-in picture \"%s\" cannot be decoded", qPrintable(fileName));
    }
    pictures.insert(fileName, picture);
    return *picture;
}

const QPixmap &symbolPicture(int index)
{
    if (index < 0 || index >= SymbolCount) {
        qFatal("symbolPicture: symbol index %d is outside 0 to %d", index, SymbolCount - 1);
    }
    return loadPicture(QLatin1String(pictureFiles[static_cast<std::size_t>(index)]));
}

} // namespace zvonkopad
