// A JPEG picture handed from an item to whoever asked for it (the main window's picture requests):
// the encoded bytes and the pixel size. The core cannot encode pictures; the program draws and
// encodes them and the core only passes them on. The receiver owns and frees the object.
#pragma once

#include <string>
#include <utility>

class TJPEGImage {
public:
  TJPEGImage() = default;
  TJPEGImage(std::string Data, int W, int H) : Bytes(std::move(Data)), Width(W), Height(H) {}

  bool Empty() const { return Bytes.empty(); }

  std::string Bytes; // the JPEG file's bytes
  int Width = 0;
  int Height = 0;
};
