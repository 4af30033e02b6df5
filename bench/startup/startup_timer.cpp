// Times programs from their start to the moment the X server maps their first
// window, on the display in DISPLAY. The programs are run in turns, each run
// ended with SIGTERM once its window is up, and the medians are compared.
// Besides the wall-clock time it reports the processor time that each run
// used, which a busy machine disturbs far less.
// Usage: startup_timer RUNS BASELINE PROGRAM
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kTimeout = std::chrono::seconds(20);

// Waits for the next event up to the deadline; nullptr on timeout.
xcb_generic_event_t* NextEvent(xcb_connection_t* x, Clock::time_point deadline) {
  for (;;) {
    if (xcb_generic_event_t* e = xcb_poll_for_event(x)) return e;
    if (xcb_connection_has_error(x)) return nullptr;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return nullptr;
    pollfd fd{xcb_get_file_descriptor(x), POLLIN, 0};
    poll(&fd, 1, static_cast<int>(left.count()));
  }
}

// Waits for a top-level window to be mapped (MapNotify) or destroyed.
std::optional<xcb_window_t> WaitFor(xcb_connection_t* x, uint8_t type, Clock::time_point deadline,
                                    xcb_window_t only = XCB_NONE) {
  while (xcb_generic_event_t* e = NextEvent(x, deadline)) {
    const uint8_t got = e->response_type & 0x7f;
    std::optional<xcb_window_t> window;
    if (got == type && type == XCB_MAP_NOTIFY) {
      window = reinterpret_cast<xcb_map_notify_event_t*>(e)->window;
    } else if (got == type && type == XCB_DESTROY_NOTIFY) {
      window = reinterpret_cast<xcb_destroy_notify_event_t*>(e)->window;
    }
    std::free(e);
    if (window && (only == XCB_NONE || *window == only)) return window;
  }
  return std::nullopt;
}

struct Timing {
  double wallMs = 0;  // spawn to map of the window
  double cpuMs = 0;   // user + system time of the whole run
};

double Ms(const timeval& t) {
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
}

std::optional<Timing> TimeOneStart(xcb_connection_t* x, const std::string& program) {
  char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
  const Clock::time_point start = Clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return std::nullopt;
  const std::optional<xcb_window_t> window = WaitFor(x, XCB_MAP_NOTIFY, start + kTimeout);
  const Clock::time_point shown = Clock::now();
  kill(pid, SIGTERM);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  if (!window) return std::nullopt;
  // Let the server forget the window before the next run starts.
  WaitFor(x, XCB_DESTROY_NOTIFY, Clock::now() + kTimeout, *window);
  return Timing{std::chrono::duration<double, std::milli>(shown - start).count(),
                Ms(usage.ru_utime) + Ms(usage.ru_stime)};
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s RUNS BASELINE PROGRAM\n", argv[0]);
    return 2;
  }
  const int runs = std::max(1, std::atoi(argv[1]));
  const std::string programs[2] = {argv[2], argv[3]};

  xcb_connection_t* x = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(x)) {
    std::fprintf(stderr, "cannot open the display\n");
    return 1;
  }
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(x);

  std::vector<double> wall[2];
  std::vector<double> cpu[2];
  // A first start of each warms the file cache; it is not counted.
  for (int run = -1; run < runs; ++run) {
    // Alternate which program goes first so that drift hits both alike.
    for (int k = 0; k < 2; ++k) {
      const int which = (run + k) % 2 == 0 ? 0 : 1;
      const std::optional<Timing> t = TimeOneStart(x, programs[which]);
      if (!t) {
        std::fprintf(stderr, "%s showed no window\n", programs[which].c_str());
        return 1;
      }
      if (run < 0) continue;
      wall[which].push_back(t->wallMs);
      cpu[which].push_back(t->cpuMs);
    }
  }
  xcb_disconnect(x);

  for (int i = 0; i < 2; ++i) {
    std::printf(
        "%-9s wall median %7.1f ms (min %7.1f, max %7.1f)   cpu median %7.1f ms   %d runs\n",
        i == 0 ? "baseline" : "program", Median(wall[i]),
        *std::min_element(wall[i].begin(), wall[i].end()),
        *std::max_element(wall[i].begin(), wall[i].end()), Median(cpu[i]), runs);
  }
  std::printf("ratio program / baseline: wall %.2f, cpu %.2f\n", Median(wall[1]) / Median(wall[0]),
              Median(cpu[1]) / Median(cpu[0]));
  return 0;
}
