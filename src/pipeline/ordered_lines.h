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
  struct Batch {
    std::string input;  // the pieces, back to back
    std::vector<Piece> pieces;
    std::string output;
    std::size_t failed_line = 0;
    bool done = false;
  };

  // Starts `jobs` threads, each with a work object from `make_work`, and
  // the writer; false, with no thread left running, when the system gives
  // not even one worker and the writer. What make_work throws is thrown.
  bool start_threads(unsigned jobs, const std::function<std::unique_ptr<LineWork>()>& make_work);
  bool open_batch();
  void submit();
  void work_loop(LineWork& work);
  void write_loop();
  static void run_batch(LineWork& work, Batch& b);

  LineOutput& out_;
  std::vector<std::unique_ptr<LineWork>> works_;
  std::vector<std::thread> threads_;

  std::unique_ptr<Batch> open_;  // lines pushed but not yet submitted
  std::size_t batch_bytes_;

  std::mutex mu_;
  std::condition_variable work_cv_;   // a batch to work on, or stop
  std::condition_variable write_cv_;  // the oldest batch is done, or stop
  std::condition_variable room_cv_;   // room for another batch; all written
  std::deque<Batch*> queue_;           // submitted, not yet taken by a worker
  std::deque<std::unique_ptr<Batch>> in_flight_;   // submitted, in order, not yet written
  std::vector<std::unique_ptr<Batch>> spare_;      // written, for reuse
  std::size_t max_in_flight_;
  bool stop_ = false;
  std::atomic<bool> failed_{false};  // set under mu_, read without it too
  std::size_t failed_line_ = 0;
};

}  // namespace tamil::pipeline

#endif  // TAMIL_PIPELINE_ORDERED_LINES_H_
