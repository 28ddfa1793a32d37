// The committed picture files themselves: sizes and encodings that the
// windows and every decoder rely on, read byte by byte.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The stream's state is not checked: a file that cannot be opened gives an empty vector, so
// callers test the size before they index. Binary mode keeps the bytes as stored on platforms that
// translate line ends.
Bytes readFile(const std::string &name)
{
    std::ifstream in(std::string(ZVONKOPAD_PICTURES_DIR) + "/" + name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// High byte first, as JPEG stores its numbers: FF D8 gives 0xFFD8. Both 16-bit readers index with
// at(), so an offset past the end throws and fails the test instead of reading stray memory.
unsigned be16(const Bytes &b, std::size_t at)
{
    return (b.at(at) << 8) | b.at(at + 1);
}
unsigned le16(const Bytes &b, std::size_t at)
{
    return b.at(at) | (b.at(at + 1) << 8);
}
// Low half first, as ICO stores its numbers: 28 00 00 00 gives 40.
std::uint32_t le32(const Bytes &b, std::size_t at)
{
    return le16(b, at) | (static_cast<std::uint32_t>(le16(b, at + 2)) << 16);
}

struct Frame
{
    // Kept with its 0xFF prefix, so a baseline frame reads 0xFFC0.
    unsigned marker = 0;
    unsigned precision = 0;
    unsigned height = 0;
    unsigned width = 0;
    std::vector<unsigned> componentIds;
};

// Walks the marker segments up to the first start-of-frame.
std::optional<Frame> firstFrame(const Bytes &jpeg)
{
    if (jpeg.size() < 4 || be16(jpeg, 0) != 0xFFD8) {
        return std::nullopt;
    }
    std::size_t at = 2;
    // Marker and length take four bytes, so the loop ends when fewer are left. A frame header cut
    // short further on throws from at().
    while (at + 4 <= jpeg.size()) {
        if (jpeg[at] != 0xFF) {
            return std::nullopt;
        }
        const unsigned marker = be16(jpeg, at);
        const unsigned length = be16(jpeg, at + 2);
        // C4, C8 and CC lie inside the range but start no frame: they are Huffman tables, a
        // reserved code and arithmetic coding conditions.
        const bool isFrame = marker >= 0xFFC0 && marker <= 0xFFCF && marker != 0xFFC4 &&
                             marker != 0xFFC8 && marker != 0xFFCC;
        if (isFrame) {
            Frame frame;
            frame.marker = marker;
            // After the two-byte marker and two-byte length come precision, height, width and the
            // component count. Height precedes width, so swapping these offsets would turn 137 x
            // 68 into 68 x 137.
            frame.precision = jpeg.at(at + 4);
            frame.height = be16(jpeg, at + 5);
            frame.width = be16(jpeg, at + 7);
            const unsigned count = jpeg.at(at + 9);
            for (unsigned c = 0; c < count; ++c) {
                // Each component takes three bytes, of which the first is its id.
                frame.componentIds.push_back(jpeg.at(at + 10 + 3 * c));
            }
            return frame;
        }
        // The length counts its own two bytes but not the marker's: a segment at 2 with length 16
        // is followed by one at 20. Even a length of 0 moves on by 2, so the walk ends.
        at += 2 + length;
    }
    return std::nullopt;
}

struct JpegCase
{
    const char *file;
    unsigned width;
    unsigned height;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in JpegCase's namespace;
// without it a failing case would be printed as raw bytes.
void PrintTo(const JpegCase &c, std::ostream *out)
{
    *out << c.file << ' ' << c.width << 'x' << c.height;
}

class JpegFile : public testing::TestWithParam<JpegCase>
{
};

TEST_P(JpegFile, IsBaselineYCbCrOfItsSize)
{
    const JpegCase &c = GetParam();
    const Bytes bytes = readFile(c.file);
    ASSERT_FALSE(bytes.empty()) << c.file;
    const std::optional<Frame> frame = firstFrame(bytes);
    ASSERT_TRUE(frame.has_value()) << c.file << ": no frame header";
    EXPECT_EQ(frame->marker, 0xFFC0u) << "not baseline";
    EXPECT_EQ(frame->precision, 8u);
    EXPECT_EQ(frame->width, c.width);
    EXPECT_EQ(frame->height, c.height);
    EXPECT_EQ(frame->componentIds, (std::vector<unsigned>{1, 2, 3})) << "not three-component YCbCr";
    // The walk stops at the frame header and would not notice lost image data, so the end-of-image
    // marker must be the very last two bytes.
    EXPECT_EQ(be16(bytes, bytes.size() - 2), 0xFFD9u) << "truncated";
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, JpegFile,
    testing::Values(JpegCase{"symbol0.jpg", 137, 68}, JpegCase{"symbol1.jpg", 137, 68},
                    JpegCase{"symbol2.jpg", 137, 68}, JpegCase{"symbol3.jpg", 137, 68},
                    JpegCase{"symbol4.jpg", 137, 68}, JpegCase{"symbol5.jpg", 137, 68},
                    JpegCase{"start.jpg", 210, 182}, JpegCase{"game.jpg", 800, 400},
                    JpegCase{"gameover.jpg", 800, 400},
                    // The versions for screens of device pixel ratio 2.
                    JpegCase{"symbol0@2x.jpg", 274, 136}, JpegCase{"symbol1@2x.jpg", 274, 136},
                    JpegCase{"symbol2@2x.jpg", 274, 136}, JpegCase{"symbol3@2x.jpg", 274, 136},
                    JpegCase{"symbol4@2x.jpg", 274, 136}, JpegCase{"symbol5@2x.jpg", 274, 136},
                    JpegCase{"start@2x.jpg", 420, 364}, JpegCase{"game@2x.jpg", 1600, 800},
                    JpegCase{"gameover@2x.jpg", 1600, 800}),
    [](const testing::TestParamInfo<JpegCase> &info) {
        std::string name = info.param.file;
        name = name.substr(0, name.find('.'));
        if (const std::size_t at = name.find('@'); at != std::string::npos) {
            name[at] = '_';
        }
        return name;
    });

// The icon: one 32 x 32 image, 4 bits per pixel in the VGA palette, with an
// AND mask that leaves the surround transparent.
TEST(IconFile, IsOne32x32SixteenColourImageWithMask)
{
    const Bytes ico = readFile("program.ico");
    // 22 is the 6-byte file header plus one 16-byte directory entry, which covers the unchecked
    // ico[6] to ico[8] below.
    ASSERT_GE(ico.size(), 22u);
    EXPECT_EQ(le16(ico, 0), 0u);
    EXPECT_EQ(le16(ico, 2), 1u) << "not an icon";
    ASSERT_EQ(le16(ico, 4), 1u) << "one image";

    // Directory entry.
    EXPECT_EQ(ico[6], 32);
    EXPECT_EQ(ico[7], 32);
    EXPECT_EQ(ico[8], 16) << "colour count";
    EXPECT_EQ(le16(ico, 12), 4u) << "bits per pixel";
    const std::uint32_t imageSize = le32(ico, 14);
    const std::uint32_t offset = le32(ico, 18);
    ASSERT_EQ(offset + imageSize, ico.size());

    // Bitmap header: the height counts colour bitmap and mask together.
    constexpr std::uint32_t xorSize = 32 * 16;
    // One bit per pixel gives 4 bytes a row, against 16 for the colour bitmap's four bits.
    constexpr std::uint32_t andSize = 32 * 4;
    EXPECT_EQ(le32(ico, offset), 40u);
    EXPECT_EQ(le32(ico, offset + 4), 32u);
    EXPECT_EQ(le32(ico, offset + 8), 64u);
    EXPECT_EQ(le16(ico, offset + 12), 1u) << "planes";
    EXPECT_EQ(le16(ico, offset + 14), 4u);
    EXPECT_EQ(le32(ico, offset + 16), 0u) << "uncompressed";
    // Header, palette, colours and mask: 40 + 64 + 512 + 128 = 744 bytes. Being fatal, this also
    // keeps the unchecked palette reads below within the file.
    ASSERT_EQ(imageSize, 40 + 16 * 4 + xorSize + andSize);

    constexpr std::array<std::uint32_t, 16> vga = {
        0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
        0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
    };
    const std::size_t palette = offset + 40;
    for (std::size_t i = 0; i < vga.size(); ++i) {
        const std::size_t e = palette + 4 * i; // stored blue, green, red, 0
        // Entry 1, stored as 00 00 80 00, gives 0x800000.
        const std::uint32_t rgb = (ico[e + 2] << 16) | (ico[e + 1] << 8) | ico[e];
        EXPECT_EQ(rgb, vga[i]) << "palette entry " << i;
    }

    // The mask is stored bottom row first: its last row is the picture's top.
    const std::size_t mask = palette + 64 + xorSize;
    // A set bit means transparent, and the leftmost pixel is the high bit of its byte. For (16, 2)
    // the row starts 29 * 4 = 116 bytes into the mask, and the pixel is the top bit of that row's
    // third byte.
    const auto transparent = [&](int x, int y) {
        const std::size_t row = mask + static_cast<std::size_t>(31 - y) * 4;
        return (ico.at(row + static_cast<std::size_t>(x) / 8) >> (7 - x % 8)) & 1;
    };
    EXPECT_TRUE(transparent(0, 0)) << "top-left corner";
    EXPECT_TRUE(transparent(31, 0)) << "top-right corner";
    // Above the handle is clear, the box's bottom edge is not: a mask stored
    // top row first would swap the two.
    EXPECT_TRUE(transparent(16, 2)) << "above the handle";
    // Row 29 is the mirror of row 2, since 31 - 29 = 2, so this pair of checks depends on the row
    // order.
    EXPECT_FALSE(transparent(16, 29)) << "the box's bottom edge";
    EXPECT_FALSE(transparent(16, 20)) << "the box's front";
}

} // namespace
