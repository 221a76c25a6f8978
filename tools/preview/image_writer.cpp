/*
 * Pictures handed to add are written by worker threads, or by the calling thread when there are no
 * workers, and finish gathers the outcomes in the order added, whatever order the writes end in.
 * One mutex guards the queue, the counts, the outcomes and the spare buffers, while the write
 * itself and the clearing of dots run outside it.
 */
#include "preview/image_writer.h"

#include <algorithm>

namespace kovapreview {

ImageWriter::ImageWriter(Write write, unsigned threads) : write_(std::move(write)) {
  if (threads == 0) threads = std::max(std::thread::hardware_concurrency(), 1u) - 1;
  for (unsigned i = 0; i < threads; ++i) workers_.emplace_back([this] { work(); });
}

ImageWriter::~ImageWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  work_ready_.notify_all();
  for (std::thread& t : workers_) t.join();
}

void ImageWriter::write_one(Item& item) {
  std::string error;
  const bool ok = write_(item.path, item.image, error);
  bool spare_wanted;
  {
    // A first look, so that a large buffer is cleared outside the lock, and not at all when the
    // spares are full; another worker may fill them meanwhile, hence the second test below.
    std::lock_guard lock(mutex_);
    spare_wanted = spares_.size() < kMaxSpares;
  }
  if (spare_wanted) std::fill(item.image.dots.begin(), item.image.dots.end(), uint8_t{0});
  std::lock_guard lock(mutex_);
  // After a finish that took 3 pictures first_ is 3, so the picture with index 4 lands in slot 1.
  outcomes_[item.index - first_] =
      ok ? std::pair{std::move(item.path), true} : std::pair{error, false};
  // The picture's dots serve the next one drawn, instead of memory fetched afresh.
  if (spare_wanted && spares_.size() < kMaxSpares) spares_.push_back(std::move(item.image.dots));
}

void ImageWriter::add(std::string path, Mask image) {
  const auto dots = static_cast<int64_t>(image.dots.size());
  std::unique_lock lock(mutex_);
  Item item{added_++, std::move(path), std::move(image)};
  outcomes_.emplace_back();
  if (workers_.empty()) {
    lock.unlock();
    return write_one(item);
  }
  // A picture's dots stay counted until its write ends, so the limit covers those being written
  // too.
  room_or_done_.wait(lock, [&] { return queue_.empty() || queued_dots_ + dots <= kMaxQueuedDots; });
  queued_dots_ += dots;
  queue_.push_back(std::move(item));
  work_ready_.notify_one();
}

std::vector<uint8_t> ImageWriter::spare() {
  std::lock_guard lock(mutex_);
  if (spares_.empty()) return {};
  std::vector<uint8_t> dots = std::move(spares_.back());
  spares_.pop_back();
  return dots;
}

void ImageWriter::work() {
  std::unique_lock lock(mutex_);
  while (true) {
    work_ready_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
    // Stopping alone does not end a worker: pictures still queued are written first.
    if (queue_.empty()) return;
    Item item = std::move(queue_.front());
    queue_.pop_front();
    ++busy_;
    lock.unlock();
    const auto dots = static_cast<int64_t>(item.image.dots.size());
    write_one(item);
    lock.lock();
    queued_dots_ -= dots;
    --busy_;
    room_or_done_.notify_one();
  }
}

ImageWriter::Result ImageWriter::finish() {
  std::unique_lock lock(mutex_);
  room_or_done_.wait(lock, [&] { return queue_.empty() && busy_ == 0; });
  Result result;
  for (auto& [text, ok] : outcomes_)
    (ok ? result.written : result.errors).push_back(std::move(text));
  outcomes_.clear();
  first_ = added_;
  return result;
}

}  // namespace kovapreview
