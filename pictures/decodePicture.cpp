// Build tool: decodes one picture file into the raw pixels the program keeps,
//   decodePicture IN OUT
// OUT holds four little-endian 32-bit words (width, height, bytes per line,
// QImage::Format) and then the pixel rows. The program draws them in place
// (PictureSet.cpp), so it needs no image decoder, plugin or codec library to
// start, and keeps no second copy of a picture on its heap.
//
// Measured against the JPEG files built in and decoded by Qt's reader on
// first use (bench/xmeasure on Xvfb, 31 runs of each, alternated): the start
// window maps about 1 ms sooner, 36.2 ms against 37.2 ms after the program
// starts (0.4 to 3.6 ms sooner over four sittings; in process, start.jpg is
// ready in 0.04 ms against 0.92 ms, which loads the JPEG plugin and libjpeg);
// the game window's first pixels follow its button in 6.8 ms either way, as
// it is built off screen before (its pictures take 0.03 ms against 1.9 ms);
// the peak resident size over a session of 30 clicks is 36.3 MB against
// 36.5 MB, and 24.9 MB against 26.0 MB when the start window shows. The price
// is the size of the program: 3.4 MB against 0.54 MB stripped, 0.68 MB
// against 0.40 MB compressed in the package.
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
