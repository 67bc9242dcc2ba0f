/*
 * Turns a PNG file into rows of RGB pixels. ReadPng walks the chunks, joins the compressed data,
 * hands it to Inflate and then undoes each row's filter with the help of the row above. Inflate
 * decodes block after block with one BitReader, whose position carries over between blocks, and
 * appends to a single output, because matches may reach back into earlier blocks. Huffman tables
 * are built anew for each compressed block. Input that fails a check ends in an empty optional;
 * the checksums are not compared.
 */
#include "png_image.hpp"

#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace screen_test {
namespace {

// Hands out bits from the lowest of each byte upwards; at_ and bit_ mark the next unread bit. It
// holds a reference, so the data must outlive the reader.
class BitReader {
 public:
  BitReader(const std::vector<uint8_t>& data, size_t start) : data_(data), at_(start) {}

  // -1 once the data runs out.
  int Bits(int count) {
    // The first bit read becomes the lowest of the value. From the byte 0x05, Bits(1) gives 1 and
    // then Bits(2) gives 2. Bits(0) gives 0 even at the end of the data.
    int value = 0;
    for (int i = 0; i < count; ++i) {
      if (at_ >= data_.size()) {
        return -1;
      }
      value |= ((data_[at_] >> bit_) & 1) << i;
      if (++bit_ == 8) {
        bit_ = 0;
        ++at_;
      }
    }
    return value;
  }
  void AlignToByte() {
    if (bit_ != 0) {
      bit_ = 0;
      ++at_;
    }
  }
  size_t position() const { return at_; }
  void Skip(size_t bytes) { at_ += bytes; }

 private:
  const std::vector<uint8_t>& data_;
  size_t at_;
  int bit_ = 0;
};

// A canonical Huffman code, decoded bit by bit (fast enough for test images).
struct Huffman {
  std::array<int, 16> counts{};
  std::vector<int> symbols;

  // Takes the code length of each symbol, from 0 (unused) to 15. For the lengths {2, 1, 0, 2},
  // counts[1] is 1, counts[2] is 2 and symbols starts with 1, 0, 3: ordered by length first, then
  // by symbol.
  bool Build(const std::vector<int>& lengths) {
    counts.fill(0);
    for (int length : lengths) {
      ++counts[size_t(length)];
    }
    counts[0] = 0;
    std::array<int, 16> offsets{};
    for (int i = 1; i < 16; ++i) {
      offsets[size_t(i)] = offsets[size_t(i - 1)] + counts[size_t(i - 1)];
    }
    symbols.assign(lengths.size(), 0);
    for (size_t symbol = 0; symbol < lengths.size(); ++symbol) {
      if (lengths[symbol] != 0) {
        symbols[size_t(offsets[size_t(lengths[symbol])]++)] = int(symbol);
      }
    }
    return true;
  }

  // Codes arrive highest bit first. Here first is the lowest code of the current length and index
  // the place of its symbol. With the lengths {2, 1, 0, 2} and the bits 1, 1: after one bit, code
  // 1 is past the single code 0, so index becomes 1 and first becomes 2; after two bits, code 3
  // gives symbols[1 + 3 - 2], which is symbol 3.
  int Decode(BitReader& bits) const {
    int code = 0, first = 0, index = 0;
    for (int length = 1; length < 16; ++length) {
      const int bit = bits.Bits(1);
      if (bit < 0) {
        return -1;
      }
      code |= bit;
      const int count = counts[size_t(length)];
      if (code - count < first) {
        return symbols[size_t(index + code - first)];
      }
      index += count;
      first = (first + count) << 1;
      code <<= 1;
    }
    return -1;
  }
};

// Indexed by the length symbol less 257, in step with kLengthExtra. Symbol 265 has base 11 and one
// extra bit, so it means a length of 11 or 12.
constexpr std::array<int, 29> kLengthBase{3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                          15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                          67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLengthExtra{0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                           2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> kDistanceBase{
    1,   2,   3,   4,   5,   7,    9,    13,   17,   25,   33,   49,   65,    97,    129,
    193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDistanceExtra{0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                             6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

bool InflateBlock(BitReader& bits, const Huffman& literals, const Huffman& distances,
                  std::vector<uint8_t>& out) {
  for (;;) {
    const int symbol = literals.Decode(bits);
    if (symbol < 0) {
      return false;
    }
    if (symbol < 256) {
      out.push_back(uint8_t(symbol));
      continue;
    }
    if (symbol == 256) {
      return true;
    }
    const int index = symbol - 257;
    // The fixed code has 288 symbols, so 286 and 287 can be decoded although no length belongs to
    // them.
    if (index >= 29) {
      return false;
    }
    const int extra = bits.Bits(kLengthExtra[size_t(index)]);
    const int distance_symbol = distances.Decode(bits);
    if (extra < 0 || distance_symbol < 0 || distance_symbol >= 30) {
      return false;
    }
    const int length = kLengthBase[size_t(index)] + extra;
    const int distance_extra = bits.Bits(kDistanceExtra[size_t(distance_symbol)]);
    if (distance_extra < 0) {
      return false;
    }
    const size_t distance = size_t(kDistanceBase[size_t(distance_symbol)] + distance_extra);
    if (distance > out.size()) {
      return false;
    }
    // Copies byte by byte, since the source may overlap what is being written: distance 1 with
    // length 5 repeats the last byte five times.
    for (int i = 0; i < length; ++i) {
      out.push_back(out[out.size() - distance]);
    }
  }
}

uint32_t BigEndian(const uint8_t* bytes) {
  return (uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) | (uint32_t(bytes[2]) << 8) |
         uint32_t(bytes[3]);
}

// Picks the neighbour nearest to a + b - c; ties go to a, then to b. For 50, 60 and 52 the
// estimate is 58, the differences are 8, 2 and 6, and b is chosen.
int Paeth(int a, int b, int c) {
  const int p = a + b - c;
  const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) {
    return a;
  }
  return pb <= pc ? b : c;
}

}  // namespace

std::optional<std::vector<uint8_t>> Inflate(const std::vector<uint8_t>& zlib) {
  // The low four bits give the method, 8 for deflate, and the two bytes read as one number must
  // divide by 31, as 0x7801 = 31 * 991 does.
  if (zlib.size() < 2 || (zlib[0] & 0x0F) != 8 || ((zlib[0] << 8) | zlib[1]) % 31 != 0) {
    return std::nullopt;
  }
  BitReader bits(zlib, 2);
  std::vector<uint8_t> out;
  for (;;) {
    const int last = bits.Bits(1);
    const int type = bits.Bits(2);
    if (last < 0 || type < 0) {
      return std::nullopt;
    }
    if (type == 0) {
      // A stored block begins on a byte boundary with its length, low byte first, and the length's
      // complement, which is stepped over.
      bits.AlignToByte();
      const size_t at = bits.position();
      if (at + 4 > zlib.size()) {
        return std::nullopt;
      }
      const size_t length = size_t(zlib[at] | (zlib[at + 1] << 8));
      if (at + 4 + length > zlib.size()) {
        return std::nullopt;
      }
      out.insert(out.end(), zlib.begin() + long(at + 4), zlib.begin() + long(at + 4 + length));
      bits.Skip(4 + length);
    } else if (type == 1) {
      std::vector<int> lengths(288, 8);
      for (int i = 144; i < 256; ++i) {
        lengths[size_t(i)] = 9;
      }
      for (int i = 256; i < 280; ++i) {
        lengths[size_t(i)] = 7;
      }
      Huffman literals, distances;
      literals.Build(lengths);
      distances.Build(std::vector<int>(30, 5));
      if (!InflateBlock(bits, literals, distances, out)) {
        return std::nullopt;
      }
    } else if (type == 2) {
      const int literal_count = bits.Bits(5) + 257;
      const int distance_count = bits.Bits(5) + 1;
      const int code_count = bits.Bits(4) + 4;
      constexpr std::array<int, 19> kOrder{16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                           11, 4,  12, 3, 13, 2, 14, 1, 15};
      std::vector<int> code_lengths(19, 0);
      for (int i = 0; i < code_count; ++i) {
        code_lengths[size_t(kOrder[size_t(i)])] = bits.Bits(3);
      }
      Huffman codes;
      codes.Build(code_lengths);
      // Literal and distance lengths form one sequence, because a repeat may run across the border
      // between them, and are split only after reading.
      std::vector<int> lengths;
      while (int(lengths.size()) < literal_count + distance_count) {
        const int symbol = codes.Decode(bits);
        if (symbol < 0) {
          return std::nullopt;
        }
        if (symbol < 16) {
          lengths.push_back(symbol);
        } else if (symbol == 16) {
          if (lengths.empty()) {
            return std::nullopt;
          }
          const int repeat = 3 + bits.Bits(2);
          lengths.insert(lengths.end(), size_t(repeat), lengths.back());
        } else {
          const int repeat = symbol == 17 ? 3 + bits.Bits(3) : 11 + bits.Bits(7);
          lengths.insert(lengths.end(), size_t(repeat), 0);
        }
      }
      Huffman literals, distances;
      literals.Build(std::vector<int>(lengths.begin(), lengths.begin() + literal_count));
      distances.Build(std::vector<int>(lengths.begin() + literal_count, lengths.end()));
      if (!InflateBlock(bits, literals, distances, out)) {
        return std::nullopt;
      }
    } else {
      return std::nullopt;
    }
    if (last == 1) {
      break;
    }
  }
  return out;
}

std::optional<PngImage> ReadPng(const std::filesystem::path& file, std::string* error) {
  auto fail = [error](std::string why) -> std::optional<PngImage> {
    if (error) {
      *error = std::move(why);
    }
    return std::nullopt;
  };
  std::ifstream stream(file, std::ios::binary);
  if (!stream) {
    return fail("cannot open " + file.string());
  }
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(stream)),
                                   std::istreambuf_iterator<char>());
  static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (bytes.size() < 8 || !std::equal(kSignature, kSignature + 8, bytes.begin())) {
    return fail("not a PNG file");
  }
  PngImage image;
  int channels = 0;
  std::vector<uint8_t> compressed;
  // Twelve bytes surround a chunk's data: length, type and CRC, four each. A 13 byte header chunk
  // therefore takes 25.
  for (size_t at = 8; at + 12 <= bytes.size();) {
    const size_t length = BigEndian(&bytes[at]);
    const std::string type(bytes.begin() + long(at + 4), bytes.begin() + long(at + 8));
    if (at + 12 + length > bytes.size()) {
      return fail("truncated chunk " + type);
    }
    const uint8_t* data = &bytes[at + 8];
    if (type == "IHDR") {
      image.width = int(BigEndian(data));
      image.height = int(BigEndian(data + 4));
      const int depth = data[8], color = data[9], interlace = data[12];
      if (depth != 8 || (color != 2 && color != 6) || interlace != 0) {
        return fail("unsupported PNG (depth " + std::to_string(depth) + ", colour type " +
                    std::to_string(color) + ", interlace " + std::to_string(interlace) + ")");
      }
      channels = color == 2 ? 3 : 4;
    } else if (type == "IDAT") {
      // One zlib stream may be spread over several of these chunks, so the parts are joined before
      // inflating.
      compressed.insert(compressed.end(), data, data + length);
    } else if (type == "IEND") {
      break;
    }
    at += 12 + length;
  }
  if (channels == 0 || image.width <= 0 || image.height <= 0) {
    return fail("no image header");
  }
  const std::optional<std::vector<uint8_t>> raw = Inflate(compressed);
  const size_t stride = size_t(image.width) * size_t(channels);
  // One filter byte precedes each row: 2 x 3 RGB pixels need (6 + 1) * 3 = 21 bytes.
  if (!raw || raw->size() < (stride + 1) * size_t(image.height)) {
    return fail("bad image data");
  }

  // The first row has none above it, and its filters count the missing one as zeros.
  std::vector<uint8_t> previous(stride, 0), row(stride, 0);
  image.pixels.resize(size_t(image.width) * size_t(image.height));
  for (int y = 0; y < image.height; ++y) {
    const uint8_t* line = raw->data() + size_t(y) * (stride + 1);
    const int filter = line[0];
    for (size_t i = 0; i < stride; ++i) {
      // The left neighbour is the same channel one whole pixel back, taken from the bytes already
      // restored in this row.
      const int left = i >= size_t(channels) ? row[i - size_t(channels)] : 0;
      const int up = previous[i];
      const int corner = i >= size_t(channels) ? previous[i - size_t(channels)] : 0;
      int value = line[1 + i];
      switch (filter) {
        case 1:
          value += left;
          break;
        case 2:
          value += up;
          break;
        case 3:
          value += (left + up) / 2;
          break;
        case 4:
          value += Paeth(left, up, corner);
          break;
        default:
          break;
      }
      // The sum wraps at 256, as the filters expect: 250 + 10 is stored as 4.
      row[i] = uint8_t(value);
    }
    for (int x = 0; x < image.width; ++x) {
      const uint8_t* p = &row[size_t(x) * size_t(channels)];
      image.pixels[size_t(y) * size_t(image.width) + size_t(x)] = {p[0], p[1], p[2]};
    }
    // The restored row becomes the one above for the next pass, which overwrites the other buffer
    // completely.
    std::swap(previous, row);
  }
  return image;
}

}  // namespace screen_test
