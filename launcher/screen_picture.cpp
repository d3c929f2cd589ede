#include "launcher/screen_picture.h"

namespace finovar {

ScreenPicture pictureFromBytes(std::string_view bytes) {
  ScreenPicture p;
  if (bytes.size() < static_cast<std::size_t>(kPictureHeader + kPictureBytes)) return p;
  if (static_cast<unsigned char>(bytes[0]) != 0xFD) return p;
  const int length = static_cast<unsigned char>(bytes[5]) | (static_cast<unsigned char>(bytes[6]) << 8);
  if (length < kPictureBytes || length > kPictureBuffer) return p;
  for (int i = 0; i < kPictureCells; ++i) {
    const std::size_t at = static_cast<std::size_t>(kPictureHeader + 2 * i);
    p.cells[static_cast<std::size_t>(i)] = Cell{static_cast<std::uint8_t>(bytes[at]), static_cast<std::uint8_t>(bytes[at + 1])};
  }
  p.loaded = true;
  return p;
}

ScreenPicture loadPicture(Host& host, std::string_view name) {
  std::shared_ptr<RecordFile> file = host.files.openDelivered(name, kPictureHeader + kPictureBytes, host.programDir);
  if (!file) return {};
  std::string bytes(static_cast<std::size_t>(kPictureHeader + kPictureBytes), '\0');
  const bool read = file->read(1, bytes);
  file->close();
  return read ? pictureFromBytes(bytes) : ScreenPicture{};
}

}  // namespace finovar
