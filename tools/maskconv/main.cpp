// maskconv: turns the delivered masks and title pictures, kept as UTF-8
// text, into the CP437 files the programs read, and back.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "tools/maskconv/mask_text.h"

namespace {

void usage() {
  std::cout << "maskconv MODE IN OUT\n"
               "  to-mask       UTF-8 text (one row a line)      -> mask file (80-byte records)\n"
               "  from-mask     mask file                         -> UTF-8 text\n"
               "  to-picture    text with [text] [attributes] [legend] -> picture file\n"
               "  from-picture  picture file                      -> text with sections\n";
}

}  // namespace

int main(int argc, char** argv) {
  using namespace finovar::masktext;
  if (argc != 4) {
    usage();
    return argc == 2 && std::string(argv[1]) == "--help" ? 0 : 2;
  }
  const std::string mode = argv[1];
  std::ifstream in(argv[2], std::ios::binary);
  if (!in) {
    std::cerr << "maskconv: cannot read " << argv[2] << "\n";
    return 1;
  }
  std::stringstream buf;
  buf << in.rdbuf();
  Result r;
  if (mode == "to-mask") r = maskFromText(buf.str());
  else if (mode == "from-mask") r = textFromMask(buf.str());
  else if (mode == "to-picture") r = pictureFromText(buf.str());
  else if (mode == "from-picture") r = textFromPicture(buf.str());
  else {
    usage();
    return 2;
  }
  if (!r.ok) {
    std::cerr << "maskconv: " << argv[2] << ": " << r.error << "\n";
    return 1;
  }
  std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
  out << r.bytes;
  if (!out) {
    std::cerr << "maskconv: cannot write " << argv[3] << "\n";
    return 1;
  }
  return 0;
}
