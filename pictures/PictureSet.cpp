#include "PictureSet.h"

#include "ReelSource.h"

#include <QHash>
#include <QImage>
#include <QResource>
#include <QtGlobal>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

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

std::uint32_t word(const uchar *bytes, int index)
{
    const uchar *p = bytes + 4 * index;
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// The resource holds the pixels decoded at build time (decodePicture.cpp),
// after a header of width, height, bytes per line and image format.
QPixmap decodedPicture(const QString &fileName)
{
    const QResource resource(QStringLiteral(":/pictures/") + fileName + QStringLiteral(".pixels"));
    constexpr qint64 headerSize = 16;
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression ||
        resource.size() < headerSize) {
        return {};
    }
    const uchar *data = resource.data();
    const int width = static_cast<int>(word(data, 0));
    const int height = static_cast<int>(word(data, 1));
    const qsizetype bytesPerLine = word(data, 2);
    const auto format = static_cast<QImage::Format>(word(data, 3));
    if (format <= QImage::Format_Invalid || format >= QImage::NImageFormats ||
        resource.size() - headerSize != bytesPerLine * height) {
        return {};
    }
    // Row by row: the resource data need not be aligned as QImage wants.
    QImage image(width, height, format);
    if (image.isNull() || image.bytesPerLine() > bytesPerLine) {
        return {};
    }
    for (int y = 0; y < height; ++y) {
        std::memcpy(image.scanLine(y), data + headerSize + y * bytesPerLine,
                    static_cast<std::size_t>(image.bytesPerLine()));
    }
    return QPixmap::fromImage(std::move(image));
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
    auto *picture = new QPixmap(decodedPicture(fileName));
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
