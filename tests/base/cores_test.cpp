#include "base/cores.h"

#include <gtest/gtest.h>
#include <sched.h>

namespace tamil::base {
namespace {

// A process held to some cores (taskset, a container's cpuset) counts only
// those: --jobs 0 must not start a thread for every core of the machine.
TEST(AvailableCores, CountsTheCoresTheProcessMayRunOn) {
  cpu_set_t all;
  ASSERT_EQ(::sched_getaffinity(0, sizeof all, &all), 0);
  EXPECT_EQ(available_cores(), static_cast<unsigned>(CPU_COUNT(&all)));
  int first = 0;
  while (!CPU_ISSET(first, &all)) ++first;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  ASSERT_EQ(::sched_setaffinity(0, sizeof one, &one), 0);
  const unsigned held = available_cores();
  ASSERT_EQ(::sched_setaffinity(0, sizeof all, &all), 0);
  EXPECT_EQ(held, 1u);
}

}  // namespace
}  // namespace tamil::base
