// Build tool: decodes one picture file into the raw pixels the program keeps,
//   decodePicture IN OUT
// OUT holds four little-endian 32-bit words (width, height, bytes per line,
// QImage::Format) and then the pixel rows. The program draws them in place
// (PictureSet.cpp), so it needs no image decoder, plugin or codec library to
// start, and keeps no second copy of a picture on its heap.
//
// What that buys and costs, measured against the JPEG files decoded on first
// use, is in the README's bench section, dated: figures in a comment go stale.
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <cstdint>
#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: decodePicture IN OUT\n");
        return 2;
    }
    QImageReader reader(QString::fromLocal8Bit(argv[1]));
    const QImage image = reader.read();
    if (image.isNull()) {
        std::fprintf(stderr, "decodePicture: %s: %s\n", argv[1], qPrintable(reader.errorString()));
        return 1;
    }
    QFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "decodePicture: cannot write %s\n", argv[2]);
        return 1;
    }
    const std::uint32_t header[4] = {static_cast<std::uint32_t>(image.width()),
                                     static_cast<std::uint32_t>(image.height()),
                                     static_cast<std::uint32_t>(image.bytesPerLine()),
                                     static_cast<std::uint32_t>(image.format())};
    for (std::uint32_t word : header) {
        const char bytes[4] = {static_cast<char>(word), static_cast<char>(word >> 8),
                               static_cast<char>(word >> 16), static_cast<char>(word >> 24)};
        out.write(bytes, 4);
    }
    out.write(reinterpret_cast<const char *>(image.constBits()), image.sizeInBytes());
    return out.error() == QFileDevice::NoError ? 0 : 1;
}
