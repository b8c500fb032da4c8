#include "pipeline/ordered_lines.h"

#include "base/cores.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <new>
#include <system_error>

namespace tamil::pipeline {
namespace {

// Input bytes per batch: large enough that handing a batch over costs
// little against the work in it, small enough to keep every thread busy.
constexpr std::size_t kBatchBytes = 1 << 15;
// A batch's output waits in memory until it is written, for every batch of
// the window: where the lines' output is many times their bytes (the UD
// formats make 9 to 18 times), a batch is made smaller, so that its output
// stays near this size. The first batches are small until the output of
// one is known.
constexpr std::size_t kBatchOutput = 1 << 17;
constexpr std::size_t kFirstBatchBytes = 1 << 13;
constexpr std::size_t kLeastBatchBytes = 1 << 12;

// Grows the calling thread's heap by about 2 MB in a few steps. glibc
// grows a thread's heap a page at a time, one mprotect each, and each such
// call interrupts every thread of the process to flush its TLB: hundreds
// of them while the memos fill. The pieces are freed at once; the heap
// keeps its reach, the memory goes back to the system.
void grow_thread_heap() {
  constexpr std::size_t kPiece = 120 << 10;  // below the mmap threshold
  void* pieces[16];
  for (void*& p : pieces) {
    p = std::malloc(kPiece);
    // An allocation that is only freed may be dropped by the compiler.
    asm volatile("" : : "r"(p) : "memory");
  }
  for (void* p : pieces) std::free(p);
}

}  // namespace

unsigned resolve_jobs(unsigned requested) {
  return requested != 0 ? requested : base::available_cores();
}

std::optional<unsigned> parse_jobs(std::string_view value) {
  if (value.empty() || value.size() > 4 ||
      value.find_first_not_of("0123456789") != std::string_view::npos)
    return std::nullopt;
  unsigned n = 0;
  for (char c : value) n = 10 * n + static_cast<unsigned>(c - '0');
  if (n > 1024) return std::nullopt;
  return n;
}

OrderedLines::OrderedLines(unsigned jobs,
                           const std::function<std::unique_ptr<LineWork>()>& make_work,
                           LineOutput& out)
    : out_(out), batch_bytes_(kFirstBatchBytes), max_in_flight_(2 * jobs + 2) {
  if (jobs > 1 && start_threads(jobs, make_work)) return;
  // One thread, or the system would give no other: all on this one.
  works_.clear();
  works_.push_back(make_work());
}

bool OrderedLines::start_threads(unsigned jobs,
                                 const std::function<std::unique_ptr<LineWork>()>& make_work) {
  // Each thread makes its own work object, so that what the object
  // allocates comes from that thread's heap arena: state one thread writes
  // all the time then shares no cache line with another thread's.
  works_.resize(jobs);
  std::exception_ptr error;
  std::size_t made = 0;
  try {
    for (unsigned i = 0; i < jobs; ++i) {
      threads_.emplace_back([this, i, &make_work, &error, &made] {
        grow_thread_heap();
        {
          std::unique_lock lock(mu_);
          try {
            works_[i] = make_work();
          } catch (...) {
            error = std::current_exception();
          }
          ++made;
        }
        room_cv_.notify_all();
        if (!works_[i]) return;
        work_loop(i);
        // Freed here too, all threads at once, each into its own arena.
        works_[i].reset();
      });
    }
  } catch (const std::system_error&) {
    // The system gives no more threads: the ones started do the work.
  }
  {
    std::unique_lock lock(mu_);
    room_cv_.wait(lock, [&] { return made == threads_.size(); });
    repeatable_ = true;
    for (const std::unique_ptr<LineWork>& w : works_)
      repeatable_ = repeatable_ && w && w->repeatable();
  }
  if (!error && !threads_.empty()) return true;
  {
    std::lock_guard lock(mu_);
    stop_ = true;
  }
  work_cv_.notify_all();
  for (std::thread& t : threads_) t.join();
  threads_.clear();
  stop_ = false;
  if (error) std::rethrow_exception(error);
  return false;
}

OrderedLines::~OrderedLines() {
  if (threads_.empty()) return;
  drain();
  {
    std::lock_guard lock(mu_);
    stop_ = true;
  }
  work_cv_.notify_all();
  for (std::thread& t : threads_) t.join();
}

bool OrderedLines::run_batch(LineWork& work, Batch& b, std::string& out, std::size_t& failed_line) {
  std::size_t begin = 0, number = 0;
  bool stopped = false;
  auto run = [&](std::string_view line) {
    // Another run of the batch has ended: its output is the one written.
    if (b.done.load(std::memory_order_relaxed)) {
      stopped = true;
      return false;
    }
    const std::size_t kept = out.size();
    try {
      work.line(number, line, out);
    } catch (const std::bad_alloc&) {
      out.resize(kept);
      failed_line = number;
      return false;
    }
    ++number;
    return true;
  };
  for (const Piece& piece : b.pieces) {
    std::string_view text = std::string_view(b.input).substr(begin, piece.end - begin);
    begin = piece.end;
    number = piece.number;
    if (!piece.many) {
      if (!run(text)) return !stopped;
      continue;
    }
    while (!text.empty()) {
      const std::size_t lf = text.find('\n');
      if (!run(text.substr(0, lf))) return !stopped;
      text.remove_prefix(lf + 1);
    }
  }
  return true;
}

bool OrderedLines::push(std::size_t number, std::string_view text) {
  if (threads_.empty()) {
    if (failed_) return false;
    std::string& buf = out_.buffer();
    const std::size_t kept = buf.size();
    try {
      works_[0]->line(number, text, buf);
    } catch (const std::bad_alloc&) {
      buf.resize(kept);
      failed_.store(true, std::memory_order_relaxed);
      failed_line_ = number;
      out_.flush();
      return false;
    }
    out_.line_done();
    return !out_.failed();
  }
  if (!open_batch()) return false;
  open_->input.append(text);
  open_->pieces.push_back({open_->input.size(), number, false});
  if (open_->input.size() >= batch_bytes_.load(std::memory_order_relaxed) ||
      out_.line_buffered())
    submit();
  return true;
}

bool OrderedLines::push_lines(std::size_t first, std::string_view lines) {
  if (threads_.empty() || out_.line_buffered()) {
    // A line at a time, each written as soon as it is done.
    while (!lines.empty()) {
      const std::size_t lf = lines.find('\n');
      if (!push(first++, lines.substr(0, lf))) return false;
      lines.remove_prefix(lf == std::string_view::npos ? lines.size() : lf + 1);
    }
    return true;
  }
  if (!open_batch()) return false;
  open_->input.append(lines);
  if (!lines.ends_with('\n')) open_->input.push_back('\n');
  open_->pieces.push_back({open_->input.size(), first, true});
  if (open_->input.size() >= batch_bytes_.load(std::memory_order_relaxed)) submit();
  return true;
}

bool OrderedLines::read_lines(base::LineReader& reader, std::size_t base,
                              std::size_t& block_first) {
  if (threads_.empty() || out_.line_buffered()) {
    // Read here, a block at a time (each line at once when line-buffered).
    std::string_view lines;
    for (;;) {
      const std::size_t first = base + reader.line_number() + 1;
      if (!reader.next_lines(lines) || lines.empty()) return true;
      block_first = first;
      if (!push_lines(first, lines)) return false;
      block_first = 0;
    }
  }
  if (failed_.load(std::memory_order_relaxed)) return false;
  submit();  // lines pushed before go first
  std::unique_lock lock(mu_);
  reader_ = &reader;
  reader_base_ = base;
  pulling_ = true;
  read_oom_ = false;
  work_cv_.notify_all();
  // This thread reads ahead too, a few batches for the threads to take:
  // while it has a core, the reading is done there; when it has lost it,
  // the threads read for themselves.
  const std::size_t ahead = threads_.size();
  while (pulling_) {
    if (!reading_ && !failed_ && queue_.size() < ahead && in_flight_.size() < max_in_flight_) {
      if (Batch* b = read_batch(lock)) {
        queue_.push_back(b);
        work_cv_.notify_one();
      }
      continue;
    }
    reader_waiting_ = true;
    room_cv_.wait(lock);
    reader_waiting_ = false;
  }
  reader_ = nullptr;
  if (read_oom_) {
    block_first = read_oom_line_;
    throw std::bad_alloc();
  }
  return !failed_;
}

bool OrderedLines::may_read() const {
  // After a failure the thread that comes ends the reading.
  return pulling_ && !reading_ && (failed_ || in_flight_.size() < max_in_flight_);
}

OrderedLines::Batch* OrderedLines::read_batch(std::unique_lock<std::mutex>& lock) {
  std::unique_ptr<Batch> batch;
  bool got = false, oom = false;
  std::size_t first = 0, size = 0;
  base::LinePolicy policy;
  if (!failed_) {
    reading_ = true;
    if (!spare_.empty()) {
      batch = std::move(spare_.back());
      spare_.pop_back();
    }
    base::LineReader& reader = *reader_;
    first = reader_base_ + reader.line_number() + 1;
    policy = reader.policy();  // the reader may be gone when it is applied
    // No other thread reads until reading_ is cleared, and the window's
    // order is that of the reads: the batch joins it under the same lock.
    lock.unlock();
    try {
      if (!batch) {
        batch = std::make_unique<Batch>();
        batch->input.reserve(3 * kBatchBytes);
      }
      // A batch's input keeps its length from read to read (what is read
      // is told by its piece), so that the room is not cleared each time.
      if (batch->input.size() < base::LineReader::kBlockRoom)
        batch->input.resize(base::LineReader::kBlockRoom);
      got = reader.read_raw_lines(batch->input.data(), size,
                                   batch_bytes_.load(std::memory_order_relaxed)) && size != 0;
    } catch (const std::bad_alloc&) {
      oom = true;
    }
    lock.lock();
    reading_ = false;
  }
  if (!got) {
    if (batch) recycle(std::move(batch));
    pulling_ = false;
    read_oom_ = oom;
    read_oom_line_ = first;
    room_cv_.notify_all();
    return nullptr;
  }
  // The batch takes its place in the window now, so that the next read
  // comes after it; the carriage returns are dropped after the next thread
  // may read, and no second run starts before.
  Batch* b = batch.get();
  b->reading = true;
  in_flight_.push_back(std::move(batch));
  if (idle_ > 0) work_cv_.notify_one();  // the next block may be read
  lock.unlock();
  size = base::LineReader::apply_policy(policy, b->input.data(), size);
  lock.lock();
  b->pieces.push_back({size, first, true});
  b->reading = false;
  return b;
}

// Makes sure there is a batch to add to; false once a line or the output
// has failed.
bool OrderedLines::open_batch() {
  // Read without the lock: a line pushed after a failure is dropped anyway.
  if (failed_.load(std::memory_order_relaxed)) return false;
  if (open_) return true;
  std::lock_guard lock(mu_);
  if (!spare_.empty()) {
    open_ = std::move(spare_.back());
    spare_.pop_back();
    open_->input.clear();
  } else {
    // Room for a block of lines, made once: a string grown piecemeal on
    // every thread it passed left freed pieces in each thread's heap.
    open_ = std::make_unique<Batch>();
    open_->input.reserve(3 * kBatchBytes);
  }
  return true;
}

void OrderedLines::submit() {
  if (!open_) return;
  std::unique_lock lock(mu_);
  // Once the window is full, the reader waits until a quarter of it is
  // written: woken once for many batches, not once for each. A thread
  // that runs out of batches meanwhile may take over the oldest one.
  if (in_flight_.size() >= max_in_flight_) {
    waiting_ = true;
    work_cv_.notify_one();
    room_cv_.wait(lock, [&] { return failed_ || in_flight_.size() <= max_in_flight_ * 3 / 4; });
    waiting_ = false;
  }
  if (failed_) {
    open_.reset();
    return;
  }
  queue_.push_back(open_.get());
  in_flight_.push_back(std::move(open_));
  lock.unlock();
  work_cv_.notify_one();
}

bool OrderedLines::drain() {
  if (threads_.empty()) return !failed_ && !out_.failed();
  submit();
  std::unique_lock lock(mu_);
  waiting_ = true;
  work_cv_.notify_all();
  room_cv_.wait(lock, [&] { return in_flight_.empty() && !writing_; });
  waiting_ = false;
  return !failed_;
}

OrderedLines::Batch* OrderedLines::next_batch() {
  if (!queue_.empty()) {
    Batch* b = queue_.front();
    queue_.pop_front();
    // The caller of read_lines() reads more once half its read-ahead is taken.
    if (reader_waiting_ && 2 * queue_.size() == threads_.size()) room_cv_.notify_all();
    return b;
  }
  // Everything is taken and the window waits for its oldest batch: a
  // second run of it costs a thread that would only wait.
  const bool full = waiting_ || (pulling_ && in_flight_.size() >= max_in_flight_);
  if (!full || !repeatable_) return nullptr;
  for (const std::unique_ptr<Batch>& b : in_flight_) {
    if (b->done.load(std::memory_order_relaxed)) continue;
    return b->runs < 2 && !b->reading ? b.get() : nullptr;
  }
  return nullptr;
}

void OrderedLines::work_loop(unsigned me) {
  LineWork& work = *works_[me];
  std::unique_lock lock(mu_);
  for (;;) {
    Batch* b = nullptr;
    bool read = false;
    ++idle_;
    // Queued lines first, then the next block of the input, else a second
    // run of a stalled batch.
    work_cv_.wait(lock, [&] {
      if (stop_) return true;
      if (!queue_.empty()) return (b = next_batch()) != nullptr;
      if (may_read()) return read = true;
      return (b = next_batch()) != nullptr;
    });
    --idle_;
    if (read) {
      b = read_batch(lock);
      if (b == nullptr) continue;
    } else if (b == nullptr) {
      return;
    }
    const unsigned run = b->runs++;
    ++b->running;
    std::string room = std::move(b->rooms[run]);
    // Nothing more is written after a failure: the batch needs no run.
    const bool skip = failed_;
    lock.unlock();
    std::size_t failed_line = 0;
    bool ended = true;
    if (!skip) {
      // Room for the output of most formats, made once: a room grown
      // piecemeal on every thread it passed left freed pieces in each
      // thread's heap.
      if (room.capacity() < kBatchBytes) room.reserve(2 * kBatchOutput);
      ended = run_batch(work, *b, room, failed_line);
      if (ended && !b->pieces.empty()) fit_batch(b->pieces.back().end, room.size());
    }
    lock.lock();
    --b->running;
    if (ended && !b->done.load(std::memory_order_relaxed)) {
      b->first = run;
      b->failed_line = failed_line;
      b->done.store(true, std::memory_order_relaxed);
    } else {
      room.clear();  // a run that came second: kept for another batch
    }
    b->rooms[run] = std::move(room);
    if (b->written && b->running == 0) {
      for (auto it = written_.begin(); it != written_.end(); ++it) {
        if (it->get() != b) continue;
        std::unique_ptr<Batch> last = std::move(*it);
        written_.erase(it);
        recycle(std::move(last));
        break;
      }
    }
    write_ready(lock);
  }
}

void OrderedLines::write_ready(std::unique_lock<std::mutex>& lock) {
  if (writing_) return;  // that thread writes this batch too
  writing_ = true;
  while (!in_flight_.empty() && in_flight_.front()->done.load(std::memory_order_relaxed)) {
    std::unique_ptr<Batch> b = std::move(in_flight_.front());
    in_flight_.pop_front();
    const bool skip = failed_;
    lock.unlock();
    // Written by the thread that finished it, or by the one that finished
    // the batch before it: no thread of its own, no wake-up per batch.
    bool failed = false;
    if (!skip) failed = !out_.write(b->rooms[b->first]) || b->failed_line != 0;
    lock.lock();
    if (failed && !failed_) {
      failed_.store(true, std::memory_order_relaxed);
      failed_line_ = b->failed_line;
    }
    if (b->running == 0) {
      recycle(std::move(b));
    } else {
      b->written = true;
      written_.push_back(std::move(b));
    }
    if (failed || in_flight_.size() == max_in_flight_ * 3 / 4 || in_flight_.empty())
      room_cv_.notify_all();
    // A thread kept waiting by the full window may read again.
    if (pulling_ && idle_ > 0 && !reading_) work_cv_.notify_one();
  }
  writing_ = false;
  if (in_flight_.empty()) room_cv_.notify_all();
}

void OrderedLines::fit_batch(std::size_t in, std::size_t out) {
  if (in < kLeastBatchBytes) return;  // a line or two: too few to tell
  const std::size_t fit = out == 0 ? kBatchBytes : kBatchOutput * in / out;
  batch_bytes_.store(std::clamp(fit, kLeastBatchBytes, kBatchBytes), std::memory_order_relaxed);
}

void OrderedLines::recycle(std::unique_ptr<Batch> b) {
  // A batch that held a very long line gives its memory back.
  if (b->input.capacity() > 4 * kBatchBytes) std::string().swap(b->input);
  // A batch keeps one output room: the second run's, made when a thread
  // stalled, goes back to the heap, so that stalls leave no memory behind.
  if (b->first != 0) std::swap(b->rooms[0], b->rooms[1]);
  std::string().swap(b->rooms[1]);
  if (b->rooms[0].capacity() > 16 * kBatchBytes) std::string().swap(b->rooms[0]);
  b->rooms[0].clear();
  b->pieces.clear();
  b->failed_line = 0;
  b->first = 0;
  b->runs = 0;
  b->written = false;
  b->done.store(false, std::memory_order_relaxed);
  spare_.push_back(std::move(b));
}

}  // namespace tamil::pipeline
