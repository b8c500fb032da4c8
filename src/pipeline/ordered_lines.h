// Lines worked on by several threads and written in input order: the output
// is byte for byte what one thread writes, because each line's output comes
// from the same per-thread work object whichever thread runs it.
#ifndef TAMIL_PIPELINE_ORDERED_LINES_H_
#define TAMIL_PIPELINE_ORDERED_LINES_H_

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "base/lines.h"
#include "pipeline/output.h"

namespace tamil::pipeline {

// What one thread does with a line. Each thread has its own object, so the
// object may keep state (an analyser, a memo) without locks.
class LineWork {
 public:
  virtual ~LineWork() = default;
  // Appends the output for input line `number` (1-based) to `out`. May throw
  // std::bad_alloc; the line then fails and nothing after it is written.
  virtual void line(std::size_t number, std::string_view text, std::string& out) = 0;
  // True when a line may be run twice, on two threads, with no effect but
  // its output: a batch whose thread stalls is then run again by another.
  virtual bool repeatable() const { return false; }
};

// The number of threads for `--jobs N`: N, or every core for 0.
unsigned resolve_jobs(unsigned requested);
// The value of `--jobs`: a number from 0 to 1024, else nullopt.
std::optional<unsigned> parse_jobs(std::string_view value);

class OrderedLines {
 public:
  // `jobs` threads (1: all work on the calling thread), each with a work
  // object from `make_work`, made on that thread; output goes to `out` in
  // input order. When the system refuses a thread, the threads it gave do
  // the work (or the calling thread, when it gave none).
  OrderedLines(unsigned jobs, const std::function<std::unique_ptr<LineWork>()>& make_work,
               LineOutput& out);
  OrderedLines(const OrderedLines&) = delete;
  OrderedLines& operator=(const OrderedLines&) = delete;
  ~OrderedLines();

  // Queues a line; false once a line has failed or the output has failed
  // (nothing more is then written).
  bool push(std::size_t number, std::string_view text);

  // Queues many lines, numbered from `first`: `lines` holds them each with
  // its LF, but perhaps the last. The lines are split by the threads, so a
  // block costs the caller one copy, not a call per line.
  bool push_lines(std::size_t first, std::string_view lines);

  // Queues the lines of `reader`, numbered from `base` plus the reader's
  // line number, until it stops: at the end of the input, on an error
  // (reader.status()), or before a line that does not fit its buffer
  // (next_part() then takes it). On several threads the threads read the
  // input themselves, each taking the next block under a lock when it needs
  // work, and the caller reads a few blocks ahead for them: no thread
  // waits for a reader that has lost its core, nor is a block copied from
  // a reader's buffer. False as for push; throws
  // std::bad_alloc, with `block_first` set to the first line of the block
  // that could not be read, when memory runs out.
  bool read_lines(base::LineReader& reader, std::size_t base, std::size_t& block_first);

  // Waits until every queued line is written, so the caller may write to
  // the output itself (a line too long to queue). False as for push.
  bool drain();

  // The number of the line that failed for lack of memory, or 0.
  std::size_t failed_line() const { return failed_line_; }

 private:
  // A run of `input`: one line, or lines that each end in LF.
  struct Piece {
    std::size_t end;     // offset in `input` after the piece
    std::size_t number;  // of its first line
    bool many;
  };
  // Lines handed to the threads at once. With repeatable work, a batch may
  // be run twice: a thread with nothing else to do takes over the oldest
  // unfinished batch when the others wait for it (its thread stalled:
  // preempted, or on a slow core), and the run that ends first gives the
  // output; the other stops at its next line.
  struct Batch {
    std::string input;  // the pieces, back to back (perhaps more: room for a read)
    std::vector<Piece> pieces;
    // The output room of each run, taken by the run while it works (so
    // that what it appends touches no line another thread reads); the
    // second is made the first time a second run is.
    std::string rooms[2];
    unsigned first = 0;  // the run that ended first, whose room is written
    std::size_t failed_line = 0;
    unsigned runs = 0;              // runs started
    unsigned running = 0;           // runs not yet ended: the input is read
    bool written = false;           // out of the window, kept for a run
    bool reading = false;           // in the window, its input not yet whole
    std::atomic<bool> done{false};  // a run has ended (or none is wanted)
  };

  // Starts `jobs` threads, each with a work object from `make_work`; false,
  // with no thread left running, when the system gives not even one. What
  // make_work throws is thrown.
  bool start_threads(unsigned jobs, const std::function<std::unique_ptr<LineWork>()>& make_work);
  bool open_batch();
  void submit();
  void work_loop(unsigned me);
  // The batch for an idle thread: the next queued, else the oldest
  // unfinished one when the window waits for it; null when none.
  Batch* next_batch();
  // Whether an idle thread should read the next block of the reader.
  bool may_read() const;
  // Reads the next block into a batch put at the end of the window and
  // returns it, run by the caller; null, ending the reading, at the end of
  // the reader's lines or when memory runs out. Called with `lock` held,
  // returns with it held; the lock is let go while reading.
  Batch* read_batch(std::unique_lock<std::mutex>& lock);
  // Writes the finished batches at the head of the window, unless another
  // thread is writing; called with `lock` held, returns with it held.
  void write_ready(std::unique_lock<std::mutex>& lock);
  // Fits the size of the next batches to a run that made `out` bytes of
  // output from `in` bytes of input.
  void fit_batch(std::size_t in, std::size_t out);
  // A batch no run reads any more, made ready for the reader (under mu_).
  void recycle(std::unique_ptr<Batch> b);
  // False when the run stopped early because another run of `b` ended.
  static bool run_batch(LineWork& work, Batch& b, std::string& out, std::size_t& failed_line);

  LineOutput& out_;
  std::vector<std::unique_ptr<LineWork>> works_;
  std::vector<std::thread> threads_;

  std::unique_ptr<Batch> open_;  // lines pushed but not yet submitted
  // Input bytes of a batch, fitted to the output its lines make (fit_batch).
  std::atomic<std::size_t> batch_bytes_;

  std::mutex mu_;
  std::condition_variable work_cv_;               // a batch to work on, or stop
  std::condition_variable room_cv_;               // room for another batch; all written
  std::deque<Batch*> queue_;                      // submitted, not yet taken by a worker
  std::deque<std::unique_ptr<Batch>> in_flight_;  // submitted, in order, not yet written
  std::vector<std::unique_ptr<Batch>> written_;   // written, a run still reading
  std::vector<std::unique_ptr<Batch>> spare_;     // for reuse
  std::size_t max_in_flight_;
  bool repeatable_ = false;  // every work object's lines may be run twice
  bool writing_ = false;     // a thread is writing the head of the window
  bool waiting_ = false;     // the reader or drain() waits for the window
  bool stop_ = false;
  // The reader of read_lines() while its lines are read by the threads.
  base::LineReader* reader_ = nullptr;
  std::size_t reader_base_ = 0;
  bool pulling_ = false;    // the threads read from reader_
  bool reading_ = false;    // a thread reads a block of it now
  bool reader_waiting_ = false;  // the caller of read_lines() waits to read ahead
  bool read_oom_ = false;   // the reading stopped for lack of memory
  std::size_t read_oom_line_ = 0;
  unsigned idle_ = 0;       // threads waiting for work
  std::atomic<bool> failed_{false};  // set under mu_, read without it too
  std::size_t failed_line_ = 0;
};

}  // namespace tamil::pipeline

#endif  // TAMIL_PIPELINE_ORDERED_LINES_H_
