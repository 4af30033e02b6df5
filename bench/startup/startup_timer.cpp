// Times programs from their start until their window is on the screen of the
// display in DISPLAY: mapped by the X server and painted by the program (the
// first damage to the mapped window). The programs run in turns, each run
// ended with SIGTERM once its window is painted, and the medians are
// compared. Besides wall-clock times it reports the processor time that each
// run used, which a busy machine disturbs far less.
// Usage: startup_timer RUNS BASELINE PROGRAM
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <xcb/damage.h>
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

struct Display {
  xcb_connection_t* x = nullptr;
  xcb_window_t root = XCB_NONE;
  uint8_t damageNotify = 0;  // event code of DamageNotify
};

struct Timing {
  double mappedMs = 0;   // spawn to map of the window
  double paintedMs = 0;  // spawn to the first painting into it
  double cpuMs = 0;      // user + system time of the whole run
  xcb_window_t window = XCB_NONE;
};

double Ms(const timeval& t) {
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
}

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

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

// Follows the program's top-level windows: each gets a damage monitor when it
// is created, so that painting right after the map cannot be missed.
std::optional<Timing> WatchStart(const Display& d, Clock::time_point start) {
  Timing t;
  xcb_window_t mapped = XCB_NONE;
  const Clock::time_point deadline = start + kTimeout;
  while (xcb_generic_event_t* e = NextEvent(d.x, deadline)) {
    const uint8_t type = e->response_type & 0x7f;
    bool done = false;
    if (type == XCB_CREATE_NOTIFY) {
      const auto* created = reinterpret_cast<xcb_create_notify_event_t*>(e);
      xcb_damage_create(d.x, xcb_generate_id(d.x), created->window,
                        XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
      xcb_flush(d.x);
    } else if (type == XCB_MAP_NOTIFY && mapped == XCB_NONE) {
      mapped = reinterpret_cast<xcb_map_notify_event_t*>(e)->window;
      t.mappedMs = MsSince(start);
    } else if (type == d.damageNotify && mapped != XCB_NONE &&
               reinterpret_cast<xcb_damage_notify_event_t*>(e)->drawable == mapped) {
      t.paintedMs = MsSince(start);
      t.window = mapped;
      done = true;
    }
    std::free(e);
    if (done) return t;
  }
  return std::nullopt;
}

// Discards events until the window of the ended run is gone, and whatever
// else the run left in the queue.
void DrainUntilDestroyed(const Display& d, xcb_window_t window) {
  const Clock::time_point deadline = Clock::now() + kTimeout;
  while (xcb_generic_event_t* e = NextEvent(d.x, deadline)) {
    const bool gone = (e->response_type & 0x7f) == XCB_DESTROY_NOTIFY &&
                      reinterpret_cast<xcb_destroy_notify_event_t*>(e)->window == window;
    std::free(e);
    if (gone) break;
  }
  while (xcb_generic_event_t* e = xcb_poll_for_event(d.x)) std::free(e);
}

std::optional<Timing> TimeOneStart(const Display& d, const std::string& program) {
  char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
  const Clock::time_point start = Clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
    return std::nullopt;
  }
  std::optional<Timing> t = WatchStart(d, start);
  kill(pid, SIGTERM);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  if (t) {
    t->cpuMs = Ms(usage.ru_utime) + Ms(usage.ru_stime);
    DrainUntilDestroyed(d, t->window);
  }
  return t;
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

  Display d;
  d.x = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(d.x)) {
    std::fprintf(stderr, "cannot open the display\n");
    return 1;
  }
  const xcb_query_extension_reply_t* damage = xcb_get_extension_data(d.x, &xcb_damage_id);
  if (damage == nullptr || !damage->present) {
    std::fprintf(stderr, "the display has no DAMAGE extension\n");
    return 1;
  }
  std::free(xcb_damage_query_version_reply(
      d.x, xcb_damage_query_version(d.x, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
      nullptr));
  d.damageNotify = static_cast<uint8_t>(damage->first_event + XCB_DAMAGE_NOTIFY);
  d.root = xcb_setup_roots_iterator(xcb_get_setup(d.x)).data->root;
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(d.x, d.root, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(d.x);

  std::vector<double> mapped[2], painted[2], cpu[2];
  // A first start of each warms the file cache; it is not counted.
  for (int run = -1; run < runs; ++run) {
    // Alternate which program goes first so that drift hits both alike.
    for (int k = 0; k < 2; ++k) {
      const int which = (run + 2 + k) % 2;
      const std::optional<Timing> t = TimeOneStart(d, programs[which]);
      if (!t) {
        std::fprintf(stderr, "%s showed no painted window\n", programs[which].c_str());
        return 1;
      }
      if (run < 0) continue;
      mapped[which].push_back(t->mappedMs);
      painted[which].push_back(t->paintedMs);
      cpu[which].push_back(t->cpuMs);
    }
  }
  xcb_disconnect(d.x);

  std::printf("medians of %d runs      mapped   painted (min / max)        cpu\n", runs);
  for (int i = 0; i < 2; ++i) {
    std::printf("%-9s          %7.1f ms %7.1f ms (%5.1f / %5.1f) %7.1f ms\n",
                i == 0 ? "baseline" : "program", Median(mapped[i]), Median(painted[i]),
                *std::min_element(painted[i].begin(), painted[i].end()),
                *std::max_element(painted[i].begin(), painted[i].end()), Median(cpu[i]));
  }
  std::printf("ratio program / baseline: painted %.2f (mapped %.2f, cpu %.2f)\n",
              Median(painted[1]) / Median(painted[0]), Median(mapped[1]) / Median(mapped[0]),
              Median(cpu[1]) / Median(cpu[0]));
  return 0;
}
