#include "PictureSet.h"

#include "ReelSource.h"

#include <QFile>
#include <QGuiApplication>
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

// The @2x versions by the file name of their 1x picture; leaked like cache().
QHash<QString, QPixmap *> &fineCache()
{
    static auto *pictures = new QHash<QString, QPixmap *>;
    return *pictures;
}

// "symbol0.jpg" -> "symbol0@2x.jpg": the name under which Qt's loaders look
// for a picture drawn for device pixel ratio 2.
QString fineName(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return fileName.left(dot) + QStringLiteral("@2x") + fileName.mid(dot);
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
    const uchar *pixels = data + headerSize;
    // Drawn straight from the program's own read-only pages where their rows
    // are aligned as QImage needs them, as they are in practice (every file
    // of the resource is a whole number of 32-bit words): no copy on the
    // heap, and clean pages the system may drop and read again. Nothing
    // writes to a picture; a write would copy it first.
    if (reinterpret_cast<quintptr>(pixels) % alignof(std::uint32_t) == 0 &&
        bytesPerLine % alignof(std::uint32_t) == 0) {
        return QPixmap::fromImage(QImage(pixels, width, height, bytesPerLine, format));
    }
    // Otherwise row by row into an aligned copy.
    QImage image(width, height, format);
    if (image.isNull() || image.bytesPerLine() > bytesPerLine) {
        return {};
    }
    for (int y = 0; y < height; ++y) {
        std::memcpy(image.scanLine(y), pixels + y * bytesPerLine,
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

const QPixmap &pictureFor(const QPixmap &picture, qreal devicePixelRatio)
{
    if (devicePixelRatio <= 1.0) {
        return picture;
    }
    // Copies of a picture share its cache key, so a copy finds its file too.
    QString fileName;
    for (auto known = cache().cbegin(); known != cache().cend(); ++known) {
        if (known.value()->cacheKey() == picture.cacheKey()) {
            fileName = known.key();
            break;
        }
    }
    if (fileName.isEmpty()) {
        return picture;
    }
    QHash<QString, QPixmap *> &fine = fineCache();
    if (QPixmap *known = fine.value(fileName)) {
        return *known;
    }
    const QString path = QStringLiteral(":/pictures/") + fineName(fileName);
    if (!QFile::exists(path)) {
        // No @2x file (the icon): the picture serves every ratio.
        QPixmap *same = cache().value(fileName);
        fine.insert(fileName, same);
        return *same;
    }
    auto *picture2x = new QPixmap(path);
    if (picture2x->isNull()) {
        qFatal("pictureFor: built-in picture \"%s\" cannot be decoded", qPrintable(path));
    }
    // Qt's reader sets 2 from the "@2x" name unless told not to; the picture
    // is drawn for 2 either way.
    picture2x->setDevicePixelRatio(2.0);
    fine.insert(fileName, picture2x);
    return *picture2x;
}

const QIcon &programIcon()
{
    static auto *icon = [] {
        auto *made = new QIcon(loadPicture(QStringLiteral("program.ico")));
        // At 1x the frame keeps exactly the 32 x 32 icon it always had.
        if (qApp != nullptr && qApp->devicePixelRatio() > 1.0) {
            for (int size : {48, 64, 128, 256}) {
                made->addFile(QStringLiteral(":/icons/zvonkopad-%1.png").arg(size),
                              QSize(size, size));
            }
        }
        return made;
    }();
    return *icon;
}

} // namespace zvonkopad
