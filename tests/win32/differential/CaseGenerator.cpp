/*
 * Makes random test inputs as two texts, an exchange file and a settings file, each in UTF-8 with
 * a mark and CR LF line ends. Both are drawn from the caller's engine through one Draw, the
 * exchange text first, so an engine in the same state yields the same case again. Adding, removing
 * or moving a draw changes what follows it, later cases included. Numbers are built from integers,
 * so no floating-point formatting affects the text.
 */
#include "tests/win32/differential/CaseGenerator.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Draws values from an engine it refers to but does not own: each draw advances the caller's
// engine, which must outlive this object.
class Draw {
 public:
  explicit Draw(std::mt19937_64& engine) : engine_(engine) {}

  // Gives 0 to n - 1, and n must be positive. The plain remainder gives the same values with every
  // standard library, which std::uniform_int_distribution does not promise; its slight bias does
  // not matter for small n.
  int64_t Below(int64_t n) { return static_cast<int64_t>(engine_() % static_cast<uint64_t>(n)); }
  bool Coin() { return Below(2) == 1; }
  // The list must not be empty, and a repeated entry is drawn more often. The result refers into
  // the list, so with a temporary list it has to be used within the same expression.
  template <typename T>
  const T& OneOf(const std::vector<T>& items) {
    return items[static_cast<size_t>(Below(static_cast<int64_t>(items.size())))];
  }

  // A decimal in [low, high] with `decimals` digits after the point, as typed
  // (trailing zeros kept), from whole numbers only.
  std::string Decimal(int64_t low, int64_t high, int decimals) {
    int64_t scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    // The + 1 makes high itself reachable: for -1 to 1 with two decimals, Below(201) gives 0 to
    // 200 and units run from -100 to 100.
    const int64_t units = low * scale + Below((high - low) * scale + 1);
    const int64_t magnitude = units < 0 ? -units : units;
    // The sign comes from units because the whole part can lose it: -5 at scale 100 has the whole
    // part 0 but must read -0.05.
    std::string text = (units < 0 ? "-" : "") + std::to_string(magnitude / scale);
    if (decimals > 0) {
      std::string fraction = std::to_string(magnitude % scale);
      // Zeros are put in front of the fraction, so a remainder of 5 at two decimals becomes 05 and
      // not 5.
      text += "." + std::string(static_cast<size_t>(decimals) - fraction.size(), '0') + fraction;
    }
    return text;
  }
  // Draws the number of decimals first, 0 to 3, and then the value.
  std::string Decimal(int64_t low, int64_t high) {
    return Decimal(low, high, static_cast<int>(Below(4)));
  }

 private:
  std::mt19937_64& engine_;
};

std::string Lines(const std::vector<std::string>& lines) {
  std::string text = "\xEF\xBB\xBF";
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

std::string Joined(const std::string& head, const std::vector<std::string>& values) {
  std::string line = head;
  for (const std::string& v : values) line += " " + v;
  return line;
}

// The digit must lie between 0 and 15, as Below(16) ensures.
std::string Hex(int64_t digit) { return std::string(1, "0123456789abcdef"[digit]); }

std::string Exchange(Draw& d) {
  std::vector<std::string> lines{"hq"};
  // The repeats make 135 come up in 3 of 13 picks from this list.
  const std::vector<std::string> angles{"0",   "30",  "45",  "90",  "135", "135", "135",
                                        "180", "225", "270", "315", "-45", "360"};
  lines.push_back("hk " + (d.Below(5) == 0 ? d.Decimal(-360, 720) : d.OneOf(angles)));
  std::vector<std::string> scales;
  const std::vector<std::string> usual{"1",  "1",  "1",   "2",     "5",  "10",
                                       "20", "50", "100", "260.0", "0.5"};
  for (int i = 0; i < 16; ++i)
    scales.push_back(d.Below(4) == 0 ? d.Decimal(1, 500, 2) : d.OneOf(usual));
  lines.push_back(Joined("hs", scales));
  lines.push_back(d.OneOf(std::vector<std::string>{"hzs 420 297", "hzs 297 210", "hzs 841 594"}));
  std::vector<std::string> widths, heights, spacings, colours;
  for (int i = 0; i < 10; ++i) {
    widths.push_back(d.Decimal(1, 9, 1));
    heights.push_back(d.Decimal(1, 9, 1));
    spacings.push_back(d.Decimal(0, 1, 1));
    colours.push_back(std::to_string(1 + d.Below(9)));
  }
  lines.push_back(Joined("hcw", widths));
  lines.push_back(Joined("hch", heights));
  lines.push_back(Joined("hcd", spacings));
  lines.push_back(Joined("hcc", colours));
  lines.push_back("lg" + Hex(d.Below(16)));
  lines.push_back("ly" + Hex(d.Below(16)));
  lines.push_back("lc" + std::to_string(1 + d.Below(9)));
  lines.push_back("lt" + std::to_string(1 + d.Below(9)));
  lines.push_back("lw" + std::to_string(d.Below(6)));
  if (d.Below(4) == 0) {
    // One draw per statement: the operands of + have no fixed order of evaluation.
    std::string free = "cn0 " + d.Decimal(1, 9, 1);
    free += " " + d.Decimal(1, 9, 1);
    free += " " + d.Decimal(0, 2, 1);
    free += " " + std::to_string(1 + d.Below(9));
    lines.push_back(free);
  } else {
    lines.push_back("cn" + std::to_string(1 + d.Below(10)));
  }
  lines.push_back("cn\"$" +
                  d.OneOf(std::vector<std::string>{"Arial", "ＭＳ 明朝", "ＭＳ ゴシック"}));
  // P1 and P2 are measured, mostly on one level; P3 and P4 on another.
  const std::string x1 = d.Decimal(-100000, 100000);
  const std::string y1 = d.Decimal(-100000, 100000);
  // In about one case in 50 both points share x. As y is shared in half of the cases, P1 and P2
  // coincide in about one of 100.
  const std::string x2 = d.Below(50) == 0 ? x1 : d.Decimal(-100000, 100000);
  const std::string y2 = d.Coin() ? y1 : d.Decimal(-100000, 100000);
  const std::string y3 = d.Decimal(-100000, 100000);
  const std::string y4 = d.Coin() ? y3 : d.Decimal(-100000, 100000);
  lines.push_back("hp1 " + x1 + " " + y1);
  lines.push_back("hp2 " + x2 + " " + y2);
  lines.push_back("hp3 " + d.Decimal(-100000, 100000) + " " + y3);
  lines.push_back("hp4 " + d.Decimal(-200000, 200000) + " " + y4);
  return Lines(lines);
}

// Writes one value per line, and an empty text still takes up its line, so the position alone
// tells which value it is.
std::string Settings(Draw& d) {
  const auto index = [&d](int64_t count) { return std::to_string(d.Below(count)); };
  const auto tick = [&d]() { return std::string(d.Coin() ? "1" : "0"); };
  // A braced list is evaluated from left to right, so these draws have a fixed order, which the
  // arguments of a function call would not have.
  std::vector<std::string> lines{
      index(1000),
      index(1000),
      index(12),
      index(12),
      index(11),
      index(9),
      index(3),
      d.Below(3) == 0 ? d.Decimal(0, 3, 2)
                      : d.OneOf(std::vector<std::string>{"1", "0.5", "2", "1.41"}),
      d.OneOf(std::vector<std::string>{"", "", "L=", "W=", "幅"}),
      d.OneOf(std::vector<std::string>{"", "", "mm", " (ref)", "（参考）"}),
      d.Decimal(0, 3, 2),                              // text gap
      d.Decimal(0, 5, 2),                              // extension line offset
      d.Decimal(0, 5, 2),                              // extension line overshoot
      d.Decimal(1, 10, 2),                             // arrow length
      d.Decimal(5, 60, static_cast<int>(d.Below(2))),  // arrow angle
      d.Decimal(0, 5, 2),                              // reversed arrows' overshoot
      index(2),
      index(2),
      tick(),
      tick(),
      tick(),
      tick(),
  };
  // The context of the last run: written by the command, never read.
  for (const char* rest : {"0", "1", "0", "0", "0", "0", "0", "0", "0"}) lines.push_back(rest);
  return Lines(lines);
}

}  // namespace

GeneratedCase GenerateCase(std::mt19937_64& engine) {
  Draw d(engine);
  GeneratedCase c;
  // Both calls share d, so the settings depend on how many draws the exchange text used; swapping
  // the calls would change every case.
  c.exchange = Exchange(d);
  c.settings = Settings(d);
  return c;
}
