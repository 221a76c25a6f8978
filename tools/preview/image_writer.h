// Label pictures written to files on worker threads while the printer draws the next labels.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "preview/canvas.h"

namespace kovapreview {

class ImageWriter {
 public:
  // Writes one picture to its file; false, with the reason in `error`, when it cannot.
  using Write = std::function<bool(const std::string& path, const Mask& image, std::string& error)>;

  // `threads` workers (0: one for each core but the one that draws; none on one core, where
  // each picture is written when it is added).
  explicit ImageWriter(Write write, unsigned threads = 0);
  ~ImageWriter();
  ImageWriter(const ImageWriter&) = delete;
  ImageWriter& operator=(const ImageWriter&) = delete;

  // Queues the picture; waits while the queued pictures hold kMaxQueuedDots already.
  void add(std::string path, Mask image);

  // The dots of a picture written, to draw the next one in (empty when there is none), so that
  // the printer does not fetch and clear fresh memory for every label. They are cleared (all
  // white) by the worker that wrote them, off the drawing thread.
  std::vector<uint8_t> spare();

  struct Result {
    std::vector<std::string> written;  // the paths, in the order added
    std::vector<std::string> errors;   // likewise
  };
  // Waits until every picture added is written.
  Result finish();

  // What the queued pictures may hold (one larger picture is always taken).
  static constexpr int64_t kMaxQueuedDots = int64_t{192} << 20;

 private:
  struct Item {
    size_t index;
    std::string path;
    Mask image;
  };
  void work();
  void write_one(Item& item);

  Write write_;
  std::mutex mutex_;
  std::condition_variable work_ready_;    // a picture queued, or stopping
  std::condition_variable room_or_done_;  // a picture written
  std::deque<Item> queue_;
  int64_t queued_dots_ = 0;
  size_t added_ = 0, busy_ = 0;
  size_t first_ = 0;  // the index of outcomes_[0]
  bool stopping_ = false;
  std::vector<std::pair<std::string, bool>> outcomes_;  // by index: the path or the error
  std::vector<std::vector<uint8_t>> spares_;
  static constexpr size_t kMaxSpares = 4;
  std::vector<std::thread> workers_;
};

}  // namespace kovapreview
