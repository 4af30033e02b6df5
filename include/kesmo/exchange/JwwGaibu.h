#pragma once
// TJGdata: the exchange model of JWC_TEMP.TXT, its reader, the command writer,
// the re-emission of stored entities and the in-memory add operations. The
// fifteen entity kinds (codes, record forms, arrays) are described once in
// <kesmo/exchange/EntityKinds.h>.
//
// Units throughout: coordinates and lengths are the host's drawing units
// (real-scale millimetres) as doubles; text sizes of text types are paper
// millimetres; angles are degrees, counter-clockwise. Text is UTF-16.
// Nothing here throws on bad input or reports an error, except where a method
// says it returns a status.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A point indicated by the user in the host.
struct TJwwIndPoint {
  bool flg = false;  // true once an "hp" line gave this point
  double x = 0.0, y = 0.0;
  int32_t sta = 0;  // 0 none, 1 "-", 2 "ln", 3 "ci", 4 "ch"
};

// One entry of the entity list: kind code 1..15 and index in that kind's array.
struct TJwwEntNo {
  int32_t yn = 0;
  int32_t no = 0;
};

// The seven attributes every entity carries.
struct TJwwEntAttr {
  int32_t IPNo = 0;  // indicated point linked by an "hhp" line, 1..99; 0 none
  int32_t LGrp = 0;  // layer group 0..15
  int32_t Lay = 0;   // layer 0..15 within the layer group
  int32_t Col = 0;   // colour number (points: point colour; texts: text colour);
                     // 10 on a solid means its own packed colour (Color) is used
  int32_t Ltp = 0;   // line type number
  int32_t Wid = 0;   // line width
  int32_t Attr = 0;  // attribute bits 1, 2, 4, 8, 16 for the host's "z1" .. "z5"
  friend bool operator==(const TJwwEntAttr&, const TJwwEntAttr&) = default;
};

// Entity records: each starts with its attributes.

// A line (kind 1) from (x1, y1) to (x2, y2).
struct TJwwEntLine {
  TJwwEntAttr att;
  int32_t CrvNo = 0;  // polyline it belongs to (1, 2, ... in file order); 0 a free line
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  friend bool operator==(const TJwwEntLine&, const TJwwEntLine&) = default;
};

// A circle (kind 2): centre and radius.
struct TJwwEntCircle {
  TJwwEntAttr att;
  double cx = 0, cy = 0, cr = 0;
  friend bool operator==(const TJwwEntCircle&, const TJwwEntCircle&) = default;
};

// An arc (kind 3): centre, radius cr, start and end angle in degrees (on an
// ellipse, parametric angles from its tilted axis), axis ratio he (1 for a
// circular arc; the axis across the tilt is cr * he) and the tilt ka in
// degrees; docs/library.md draws each field.
struct TJwwEntArc {
  TJwwEntAttr att;
  double cx = 0, cy = 0, cr = 0, sa = 0, ea = 0, he = 0, ka = 0;
  friend bool operator==(const TJwwEntArc&, const TJwwEntArc&) = default;
};

// A text (kind 4). att.Col is the text colour.
struct TJwwEntText {
  TJwwEntAttr att;
  int32_t no = 0;                 // text kind 0..9: the keyword "ch", "cv", "cs", ... "c2"
  int32_t cc = 0;                 // "cc" code 0..8 (Mbs)
  int32_t cn = 0;                 // text type 1..10, 0 = free size
  double mw = 0, mh = 0, md = 0;  // character width, height, spacing
  double x1 = 0, y1 = 0;          // start point
  double x2 = 0, y2 = 0;          // direction vector, not a point
  std::u16string fo;              // font name
  std::u16string st;              // the text
  friend bool operator==(const TJwwEntText&, const TJwwEntText&) = default;
};

// A point (kind 5). att.Col is the point colour.
struct TJwwEntPnt {
  TJwwEntAttr att;
  double px = 0, py = 0;
  friend bool operator==(const TJwwEntPnt&, const TJwwEntPnt&) = default;
};

// A point marker (kind 6): position, scale factor bai, angle ang and the
// host's marker code cod (1..11 its shapes). att.Col is the point colour.
struct TJwwEntMark {
  TJwwEntAttr att;
  double px = 0, py = 0, bai = 0, ang = 0;
  int32_t cod = 0;
  friend bool operator==(const TJwwEntMark&, const TJwwEntMark&) = default;
};

// A dimension (kind 7): its line and its value text, each with its own
// attributes; att holds the layer group, layer and attribute bits.
struct TJwwEntDim {
  TJwwEntAttr att;
  TJwwEntLine lin;
  TJwwEntText txt;
  friend bool operator==(const TJwwEntDim&, const TJwwEntDim&) = default;
};

// A block reference (kind 8): insertion point and block name. Stored, never
// sent back.
struct TJwwEntBlk {
  TJwwEntAttr att;
  double px = 0, py = 0;
  std::u16string nam;
  friend bool operator==(const TJwwEntBlk&, const TJwwEntBlk&) = default;
};

// Solids (kinds 9 to 15). Color is the solid colour: a colour number, or a
// packed RGB value (red + green * 256 + blue * 65536) used when att.Col is 10.

// A two-point solid (kind 9).
struct TJwwEntSld2 {
  TJwwEntAttr att;
  int32_t Color = 0;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  friend bool operator==(const TJwwEntSld2&, const TJwwEntSld2&) = default;
};

// A triangle solid (kind 10).
struct TJwwEntSld3 {
  TJwwEntAttr att;
  int32_t Color = 0;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
  friend bool operator==(const TJwwEntSld3&, const TJwwEntSld3&) = default;
};

// A quadrilateral solid (kind 11).
struct TJwwEntSld4 {
  TJwwEntAttr att;
  int32_t Color = 0;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0, x4 = 0, y4 = 0;
  friend bool operator==(const TJwwEntSld4&, const TJwwEntSld4&) = default;
};

// An arc solid (kinds 12 "sc" and 13 "se"): centre, radius, axis ratio he,
// the host's values ka, sa, da, and its form code fl. The model passes the
// values on without interpreting them.
struct TJwwEntSldC {
  TJwwEntAttr att;
  int32_t Color = 0;
  double cx = 0, cy = 0, cr = 0, he = 0, ka = 0, sa = 0, da = 0;
  int32_t fl = 0;
  friend bool operator==(const TJwwEntSldC&, const TJwwEntSldC&) = default;
};

// A ring solid (kinds 14 "so" and 15 "sg"): as the arc solid, with the inner
// radius ri instead of a form code.
struct TJwwEntSldD {
  TJwwEntAttr att;
  int32_t Color = 0;
  double cx = 0, cy = 0, cr = 0, he = 0, ka = 0, sa = 0, da = 0, ri = 0;
  friend bool operator==(const TJwwEntSldD&, const TJwwEntSldD&) = default;
};

// One buffered polyline segment (S_PLineSet).
struct TJwwPLine {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// One host text type: character width, height and spacing in paper
// millimetres, and its colour number.
struct TJwwMojisyu {
  double W = 0, H = 0, D = 0;
  int32_t C = 0;
};

namespace kesmo {

// The exchange file's name; the host writes it into the command's folder.
inline constexpr char16_t kTempFileName[] = u"JWC_TEMP.TXT";
// The sheet size of a drawing that names none: A0 landscape, in millimetres.
inline constexpr double kDefaultSheetWidth = 1189.0;
inline constexpr double kDefaultSheetHeight = 841.0;

// Texts keep at most this many UTF-16 code units of the font name in force.
inline constexpr std::size_t kFontNameLimit = 64;
// The font name as a text keeps it: cut after kFontNameLimit code units, never
// inside a surrogate pair.
std::u16string_view BoundedFontName(std::u16string_view font);

// What reading the exchange file came to (TJGdata::ReadTempFile).
enum class ReadStatus {
  Read,        // found and read to its end
  NotFound,    // no file name, or no file of that name (a folder is no file)
  NotAFile,    // the name is taken by something other than a regular file
  Unreadable,  // it could not be opened, or a read failed part-way; the lines
               // read before the failure stay in the model
};

// What writing the exchange file came to (TJGdata::WriteTempFile). On every
// failure the file that was there before is left exactly as it was.
enum class WriteStatus {
  Written,
  NoFileName,   // the name is empty or holds a NUL character
  NoFolder,     // the folder named does not exist
  NotAFile,     // the name is taken by a folder or another non-regular file
  NotWritable,  // the file, or for a new file its folder, is read-only
  Failed,       // the system refused the write (permission, full disk, I/O error)
};

// Whether the calls that decide what the writer sends came in the order it
// needs (TJGdata::CheckCallOrder): read, set and add, S_Init, then send.
enum class OrderStatus {
  Kept,  // nothing out of order so far
  // Lines were sent after the exchange file was read and before S_Init: the
  // writer compared with the attributes last read, so attribute lines that
  // the host needed may be missing.
  SentBeforeInit,
  // An A_ attribute setter ran after lines were sent since S_Init: the writer
  // takes the value it set as sent, so the next attribute line of that kind
  // may be missing.
  SetAfterSend,
};

// One English sentence for a user, e.g. "the exchange file was not found".
std::string_view Describe(ReadStatus status);
std::string_view Describe(WriteStatus status);
std::string_view Describe(OrderStatus status);

// The library's text is UTF-16. These convert to and from UTF-8, e.g. to print a
// text or a path to a log; a malformed sequence or a lone surrogate becomes
// U+FFFD.
std::string ToUtf8(std::u16string_view text);
std::u16string FromUtf8(std::string_view text);

// Where a command works: its own folder with the trailing separator (ExeDir),
// and the exchange file JWC_TEMP.TXT in it, where the host puts it. Both are
// empty when the running executable's path cannot be found, so that nothing is
// read from or written to the current folder by mistake.
struct CommandPaths {
  std::u16string exeDir;
  std::u16string tempFile;
};
// The paths of the running command.
CommandPaths GetCommandPaths();
// The paths of a command whose executable is at executablePath (a full path).
CommandPaths CommandPathsOf(const std::u16string& executablePath);

// Attribute overrides for sending stored entities back (the S_Ent... methods,
// S_EntAll and S_EntAllp): a field that is set replaces the entity's own value,
// an empty one keeps it. Set values go to the attribute commands as they are
// (colours and line types as host numbers, mode 0). A field that a kind has no
// use for is ignored for that kind. Written with designated initialisers:
//   jg.S_EntAllp({.layer = 2, .colour = 5, .textColour = 5});
struct Overrides {
  // Layer group and layer, 0..15; a value outside 0..15 keeps the entity's own.
  std::optional<int32_t> layerGroup{};
  std::optional<int32_t> layer{};
  // The colour number: the line colour of lines, circles, arcs and a dimension's
  // line; the point colour of points and markers; for solids the colour choice,
  // where 10 means the packed solidRgb. Ignored for texts (see textColour).
  std::optional<int32_t> colour{};
  // Lines, circles, arcs and a dimension's line; ignored for the other kinds.
  std::optional<int32_t> lineType{};
  // Lines, circles, arcs, points, markers, a dimension's line, two-point solids
  // and arc solids of the second form; ignored for texts and the other solids.
  std::optional<int32_t> width{};
  // Texts and a dimension's text: sent as free type 0 with their own sizes in
  // this colour (unset: their own text type). Ignored for the other kinds.
  std::optional<int32_t> textColour{};
  // The "cc" code of texts and of a dimension's text; ignored for the other kinds.
  std::optional<int32_t> textCode{};
  // Solids whose colour is 10 take this packed RGB value (red + green * 256 +
  // blue * 65536); unset, their own Color. Ignored for the other kinds and when
  // colour is not 10.
  std::optional<int32_t> solidRgb{};
};

// The valid entries of a block-grown array: the first count entries, never
// more than it holds, none for a negative count.
template <class T>
std::span<const T> ValidEntries(const std::vector<T>& array, int32_t count) {
  const auto n = static_cast<std::size_t>(std::max(count, int32_t{0}));
  return std::span<const T>(array.data(), std::min(n, array.size()));
}
template <class T>
std::span<T> ValidEntries(std::vector<T>& array, int32_t count) {
  const auto n = static_cast<std::size_t>(std::max(count, int32_t{0}));
  return std::span<T>(array.data(), std::min(n, array.size()));
}

namespace detail {
// Not part of the library's interface: the library's own reader (and this
// repository's tests) reach the model's private state through it.
template <class Tag>
struct Access;
}  // namespace detail

}  // namespace kesmo

// The one object through which a command sees the host: what the host wrote
// into the exchange file, the command lines to send back, and the entities
// that may be sent back or added. One instance per run; not thread-safe.
//
// Arrays that grow (the entity list, the fifteen entity arrays, t_Mem) grow in
// blocks of 1000 and run ahead of their counts: only the first count entries
// are valid. Loop over the views (Entities(), Lines(), ...), which stop there.
class TJGdata {
  template <class Tag>
  friend struct kesmo::detail::Access;

 private:
  // Attribute state shared by the reader, the writer and the add operations.
  bool w_FlgLGrp = false, w_FlgLay = false, w_FlgCol = false, w_FlgLtp = false, w_FlgWid = false,
       w_FlgMjs = false, w_FlgMbs = false, w_FlgFont = false, w_FlgPCol = false, w_FlgSCol = false;
  int32_t w_IPNo = 0;
  int32_t w_LGrp = 0, w_Lay = 0;
  int32_t w_Col = 0, w_Ltp = 0, w_Wid = 0;
  int32_t w_Mjs = 0;
  double w_MjsW = 0, w_MjsH = 0, w_MjsD = 0;
  int32_t w_MjsC = 0;
  int32_t w_Mbs = 0;
  std::u16string w_Font;
  int32_t w_Attr = 0;
  int32_t w_CrvNo = 0;
  bool w_CrvFl = false;
  bool w_DimFl = false;
  int32_t w_PtCol = 0;
  int32_t w_SlCol = 0;
  // The call order (CheckCallOrder): a file was read since the last S_Init,
  // lines were sent since it, and the first fault seen.
  bool readSinceInit_ = false;
  bool sentSinceInit_ = false;
  kesmo::OrderStatus order_ = kesmo::OrderStatus::Kept;

 public:
  // --- The environment the host wrote ---
  bool MojiCode = false;     // the file was read as UTF-8 (with its mark) and is written so
  double Jikukaku = 0;       // the host's axis angle in degrees ("hk")
  std::u16string ZumenFile;  // path of the host's drawing file ("file=")
  // Scale of each layer group 0..15 ("hs"): one paper millimetre is that many
  // drawing units. Default 1.
  std::array<double, 16> LGrpScale{};
  double ZumenXsize = 0, ZumenYsize = 0;  // sheet width and height ("hzs"); default A0
  std::array<TJwwMojisyu, 11> Mojisyu{};  // text types 1..10 ("hcw" .. "hcc"); entry 0 unused
  std::array<int32_t, 357> RGB{};         // colour values ("hrgb"), 1..356; entry 0 unused
  bool Zusun = false;                     // the file held "bz"; S_EntAll and S_EntAllp repeat it
  double AreaX1 = 0, AreaY1 = 0, AreaX2 = 0, AreaY2 = 0;  // a rectangle ("hn"); S_Area sends it

  // --- The host's current attributes: the first line of each kind in the file ---
  int32_t CurLGrp = 0, CurLay = 0, CurCol = 0, CurLtp = 0, CurWid = 0, CurMjs = 0;
  double CurMjsW = 0, CurMjsH = 0, CurMjsD = 0;  // free size when CurMjs is 0
  int32_t CurMjsC = 0;                           // free-size text colour
  std::u16string CurFont;                        // the first non-empty font named

  // --- Indicated points and layer tables ---
  std::vector<TJwwIndPoint> IPoints;     // 100 entries; point n (1..99) at index n
  int32_t IPointN = 0;                   // number of "hp" lines accepted
  bool WidF = false;                     // the file held a width line; only then is S_Wid sent
  std::vector<int32_t> LGrpStat;         // 16: status number of each layer group
  std::vector<std::u16string> LGrpName;  // 16: name of each layer group
  std::vector<int32_t> LayStat;          // 256, index layer group * 16 + layer
  std::vector<std::u16string> LayName;   // 256, same index

  // --- Entities: the list in file (and add) order, and one array per kind ---
  int32_t EntN = 0;
  std::vector<TJwwEntNo> EntNo;  // kind code and index of every entity
  int32_t EntLineN = 0;
  std::vector<TJwwEntLine> EntLine;
  TJwwEntLine EntSunLine;  // the reader's pending dimension line
  int32_t EntCircN = 0;
  std::vector<TJwwEntCircle> EntCirc;
  int32_t EntArcN = 0;
  std::vector<TJwwEntArc> EntArc;
  int32_t EntTextN = 0;
  std::vector<TJwwEntText> EntText;
  int32_t EntPntN = 0;
  std::vector<TJwwEntPnt> EntPnt;
  int32_t EntMarkN = 0;
  std::vector<TJwwEntMark> EntMark;
  int32_t EntDimN = 0;
  std::vector<TJwwEntDim> EntDim;
  int32_t EntBlkN = 0;
  std::vector<TJwwEntBlk> EntBlk;
  int32_t EntSld2N = 0;
  std::vector<TJwwEntSld2> EntSld2;
  int32_t EntSld3N = 0;
  std::vector<TJwwEntSld3> EntSld3;
  int32_t EntSld4N = 0;
  std::vector<TJwwEntSld4> EntSld4;
  int32_t EntSldCN = 0;
  std::vector<TJwwEntSldC> EntSldC;
  int32_t EntSldEN = 0;
  std::vector<TJwwEntSldC> EntSldE;
  int32_t EntSldON = 0;
  std::vector<TJwwEntSldD> EntSldO;
  int32_t EntSldGN = 0;
  std::vector<TJwwEntSldD> EntSldG;
  // --- Output ---
  int32_t t_MemN = 0;
  std::vector<std::u16string> t_Mem;  // the command lines sent so far, one per line
  int32_t t_PLineN = 0;
  std::vector<TJwwPLine> t_PLine;  // polyline segments collected by S_PLineSet
  int32_t aCol = 0;                // display colour (packed RGB) of the last A_Col, A_Mjs or A_PCol
  int32_t aSCol = 0;               // display colour of the last A_SCol or A_SColRGB

  // --- Read-only views over the valid entries (the first count of each array) ---
  std::span<const TJwwEntNo> Entities() const { return kesmo::ValidEntries(EntNo, EntN); }
  std::span<const TJwwEntLine> Lines() const { return kesmo::ValidEntries(EntLine, EntLineN); }
  std::span<const TJwwEntCircle> Circles() const { return kesmo::ValidEntries(EntCirc, EntCircN); }
  std::span<const TJwwEntArc> Arcs() const { return kesmo::ValidEntries(EntArc, EntArcN); }
  std::span<const TJwwEntText> Texts() const { return kesmo::ValidEntries(EntText, EntTextN); }
  std::span<const TJwwEntPnt> Points() const { return kesmo::ValidEntries(EntPnt, EntPntN); }
  std::span<const TJwwEntMark> Markers() const { return kesmo::ValidEntries(EntMark, EntMarkN); }
  std::span<const TJwwEntDim> Dimensions() const { return kesmo::ValidEntries(EntDim, EntDimN); }
  std::span<const TJwwEntBlk> Blocks() const { return kesmo::ValidEntries(EntBlk, EntBlkN); }
  std::span<const TJwwEntSld2> TwoPointSolids() const {
    return kesmo::ValidEntries(EntSld2, EntSld2N);
  }
  std::span<const TJwwEntSld3> TriangleSolids() const {
    return kesmo::ValidEntries(EntSld3, EntSld3N);
  }
  std::span<const TJwwEntSld4> QuadrilateralSolids() const {
    return kesmo::ValidEntries(EntSld4, EntSld4N);
  }
  std::span<const TJwwEntSldC> ArcSolids() const { return kesmo::ValidEntries(EntSldC, EntSldCN); }
  std::span<const TJwwEntSldC> ArcSolidsSecondForm() const {
    return kesmo::ValidEntries(EntSldE, EntSldEN);
  }
  std::span<const TJwwEntSldD> RingSolids() const { return kesmo::ValidEntries(EntSldO, EntSldON); }
  std::span<const TJwwEntSldD> RingSolidsSecondForm() const {
    return kesmo::ValidEntries(EntSldG, EntSldGN);
  }
  std::span<const std::u16string> Commands() const { return kesmo::ValidEntries(t_Mem, t_MemN); }

  // --- Writable views over the same entries (Lines() as EditLines(), and so
  // on), for editing handed-over or added entities in place before they are
  // sent back (S_EntAll, S_EntAllp, S_Ent...):
  // an entity keeps its place in the entity list, its attributes and, for a
  // line, its polyline. Like the read-only views they stop at the count, and
  // adding an entity of the kind may move the array under them.
  std::span<TJwwEntLine> EditLines() { return kesmo::ValidEntries(EntLine, EntLineN); }
  std::span<TJwwEntCircle> EditCircles() { return kesmo::ValidEntries(EntCirc, EntCircN); }
  std::span<TJwwEntArc> EditArcs() { return kesmo::ValidEntries(EntArc, EntArcN); }
  std::span<TJwwEntText> EditTexts() { return kesmo::ValidEntries(EntText, EntTextN); }
  std::span<TJwwEntPnt> EditPoints() { return kesmo::ValidEntries(EntPnt, EntPntN); }
  std::span<TJwwEntMark> EditMarkers() { return kesmo::ValidEntries(EntMark, EntMarkN); }
  std::span<TJwwEntDim> EditDimensions() { return kesmo::ValidEntries(EntDim, EntDimN); }
  std::span<TJwwEntBlk> EditBlocks() { return kesmo::ValidEntries(EntBlk, EntBlkN); }
  std::span<TJwwEntSld2> EditTwoPointSolids() { return kesmo::ValidEntries(EntSld2, EntSld2N); }
  std::span<TJwwEntSld3> EditTriangleSolids() { return kesmo::ValidEntries(EntSld3, EntSld3N); }
  std::span<TJwwEntSld4> EditQuadrilateralSolids() {
    return kesmo::ValidEntries(EntSld4, EntSld4N);
  }
  std::span<TJwwEntSldC> EditArcSolids() { return kesmo::ValidEntries(EntSldC, EntSldCN); }
  std::span<TJwwEntSldC> EditArcSolidsSecondForm() {
    return kesmo::ValidEntries(EntSldE, EntSldEN);
  }
  std::span<TJwwEntSldD> EditRingSolids() { return kesmo::ValidEntries(EntSldO, EntSldON); }
  std::span<TJwwEntSldD> EditRingSolidsSecondForm() {
    return kesmo::ValidEntries(EntSldG, EntSldGN);
  }

  // --- Model (Model.cpp) ---
  TJGdata();           // every field zero, empty or false, then DataInit
  virtual ~TJGdata();  // DataFree
  TJGdata(const TJGdata&) = delete;
  TJGdata& operator=(const TJGdata&) = delete;

  // Gives every field its initial value (RGB excepted): no entities, empty
  // buffer, scales 1, text types 3 x 3 mm colour 2, current colour and line type 1.
  void DataInit();
  // Releases every array; the counts are left as they are (DataInit resets them).
  void DataFree();
  // Appends (kind code a_yn, index a_no) to the entity list.
  void SetEntNo(int32_t a_yn, int32_t a_no);
  // Fills at with the attributes in force for the next entity.
  void SetEntAttr(TJwwEntAttr& at) {
    at = TJwwEntAttr{w_IPNo, w_LGrp, w_Lay, w_Col, w_Ltp, w_Wid, w_Attr};
  }
  // a1 := a2, all seven fields.
  void CopyEntAttr(TJwwEntAttr& a1, const TJwwEntAttr& a2);
  // Colour number of a colour list item: <= 0 CurCol, 1..9 themselves, 10 on +91.
  int32_t GetColorItems(int32_t col);
  // Line type number of a list item: <= 0 CurLtp, 1..9 themselves, 10..18 +1, 19 on +12.
  int32_t GetLtypeItems(int32_t ltp);
  // Packed display colour (red + green * 256 + blue * 65536) of colour numbers
  // 1..9 and 101..116; 0 for any other.
  int32_t GetColorDisp(int32_t col);

  // --- Reader (Reader*.cpp) ---
  // Reads the exchange file fn into the model (UTF-8 or UTF-16 by its byte-order
  // mark, else the ANSI code page); a missing or unreadable file leaves the
  // initial values. No line is an error. Always returns false; ReadTempFile
  // says what happened.
  bool OpenTempFile(const std::u16string& fn);
  // The same, telling whether the file was found and read.
  [[nodiscard]] kesmo::ReadStatus ReadTempFile(const std::u16string& fn);

  // --- Writer: the buffer (Writer.cpp), attribute commands (AttributeCommands.cpp),
  // writing the file (SaveTempFile.cpp) ---
  //
  // Every S_ method appends command lines to t_Mem; nothing is written until
  // SaveTempFile. The attribute commands (S_LGrp .. S_SColRGB) send their line
  // only when the value differs from the one last sent, or when it is the
  // first of its kind since S_Init. `mode` 1 means col or ltp is a list item
  // number, mapped by GetColorItems or GetLtypeItems; any other value means
  // the host's own number.

  // Appends the line s as it is.
  void SendMem(const std::u16string& s);
  // Resets what the writer remembers as sent, so that the next command of each
  // kind is sent. Call once after reading and after the A_ setters; the buffer
  // is kept.
  void S_Init();
  // The first call out of the order that the writer needs, since the model was
  // made (or DataInit): read, set and add, S_Init, then send. Check it before
  // WriteTempFile; a fault means attribute lines may be missing from the buffer.
  [[nodiscard]] kesmo::OrderStatus CheckCallOrder() const { return order_; }
  // "h#" followed by s: a comment line.
  void S_Comment(const std::u16string& s);
  // "hn x1 y1 x2 y2": the rectangle the host gave (AreaX1 .. AreaY2).
  void S_Area();
  // "lg" and the layer group in upper-case hexadecimal (lgA); forces the next S_Lay.
  void S_LGrp(int32_t lgrp);
  // "ly" and the layer in hexadecimal.
  void S_Lay(int32_t lay);
  // "lc" and the colour number (lc2).
  void S_Col(int32_t col, int32_t mode);
  // "lt" and the line type number.
  void S_Ltp(int32_t ltp, int32_t mode);
  // "lw" and the width; only when the host's file held a width line (WidF).
  // -1 means CurWid; a value outside 0..30000 becomes 0.
  void S_Wid(int32_t wid);
  // Text type: "cn" and mjs for types 1..10; "cn0 mw mh md col" for the free
  // type 0 (sizes in paper mm). A type outside 0..10 means CurMjs.
  void S_Mjs(int32_t mjs, double mw, double mh, double md, int32_t col, int32_t mode);
  // "cc" and the code 0..8 (Mbs); other values become 0.
  void S_Mbs(int32_t mbs);
  // Font: cn"$ and the name. Empty or "<>" means CurFont.
  void S_Font(const std::u16string& fnt);
  // "pn" and the point colour.
  void S_PCol(int32_t col, int32_t mode);
  // "lc10 " and the solid colour as packed RGB 0..16777215 (others become 0);
  // the line colour is then 10.
  void S_SCol(int32_t col);
  // S_SCol(r + g * 256 + b * 65536); a component outside 0..255 becomes 0.
  void S_SColRGB(int32_t r, int32_t g, int32_t b);
  // Attribute bits for the next entity, always sent: "z1" for bit 1, "z2" 2,
  // "z3" 4, "z4" 8 (only without 16), "z5" 16.
  void S_Attr(int32_t att);
  // The same, bit by bit.
  void S_Attr(bool at1, bool at2, bool at3, bool at4, bool at5);
  // The same, non-zero meaning set.
  void S_Attr(int32_t at1, int32_t at2, int32_t at3, int32_t at4, int32_t at5);
  // Replaces the file fn with the buffered lines, each ended by CR LF, in the
  // encoding the exchange file was read in; an empty buffer writes "hq" (nothing
  // to do). A failed write leaves the previous file as it was. Always returns
  // false; WriteTempFile says what happened.
  bool SaveTempFile(const std::u16string& fn);
  // The same, telling whether the file was written and, if not, why.
  [[nodiscard]] kesmo::WriteStatus WriteTempFile(const std::u16string& fn);
  // Empties the command buffer (an abort); the remembered attribute state stays.
  void StopJwwGaibu();

  // --- Drawing commands (DrawCommands.cpp; polylines PolylineCommands.cpp) ---
  //
  // Each appends one entity's line with the attributes in force (set them
  // first). Degenerate geometry sends nothing: "equal points" differ by less
  // than 1e-10 in x and in y; a radius or ratio "at zero" is at most 1e-10.

  // "x1 y1 x2 y2" (no keyword); nothing for equal points.
  void S_Line(double x1, double y1, double x2, double y2);
  // "pl": the plain lines up to S_PLineEnd form one polyline.
  void S_PLineStart();
  // "#": ends the polyline.
  void S_PLineEnd();
  // Sends the segments collected by S_PLineSet: one alone as a plain line, two
  // or more between "pl" and "#". The segments are kept.
  void S_PLine();
  // Forgets the collected segments.
  void S_PLineReset();
  // Collects one segment for S_PLine; sends nothing.
  void S_PLineSet(double px1, double py1, double px2, double py2);
  // "pt x y": a point.
  void S_Ten(double x, double y);
  // "pt x y bai ang cod": a point marker; cod outside -7..11 becomes -3, a
  // scale bai at zero becomes 1.
  void S_Mark(double x, double y, double bai, double ang, int32_t cod);
  // "ci x y r": a circle; nothing for r at zero or below.
  void S_Circle(double x, double y, double r);
  // "ci x y r sa ea h ka": an arc from angle sa to ea (degrees), axis ratio h;
  // nothing for r or h at zero.
  void S_Arc(double x, double y, double r, double sa, double ea, double h, double ka);
  // A text of kind no (0 "ch", 1 "cv", 2 "cs", ... 9 "c2"; others "ch") at (x1,
  // y1) in the direction of the vector (x2, y2), then a double quote and m.
  // Nothing for a zero direction or a text of blanks only.
  void S_Text(int32_t no, double x1, double y1, double x2, double y2, const std::u16string& m);
  // A dimension: "msg", the line "lx1 ly1 lx2 ly2", then the text as "cs" at
  // (tx1, ty1) with direction (tx2, ty2). An m of blanks only becomes the line's
  // length. Nothing for equal end points or a zero direction.
  void S_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1, double tx2,
             double ty2, const std::u16string& m);
  // "sl" and the corners of a filled shape, in its colour (S_SCol or S_Col).
  // Nothing for equal points.
  void S_Solid2(double x1, double y1, double x2, double y2);
  // Nothing when two corners are equal points.
  void S_Solid3(double x1, double y1, double x2, double y2, double x3, double y3);
  // A repeated corner sends the triangle of the others, or nothing.
  void S_Solid4(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                double y4);
  // "sc x y r h ka sa da cod": an arc solid; cod must be 100, 5, 0 or -1.
  void S_SolidC(double x, double y, double r, double h, double ka, double sa, double da,
                int32_t cod);
  // "se ...": the arc solid's second form; cod must be 100 or 0.
  void S_SolidD(double x, double y, double r, double h, double ka, double sa, double da,
                int32_t cod);
  // "so x y r h ka sa da ri": a ring solid of inner radius ri; nothing unless
  // 0 < ri < r.
  void S_SolidO(double x, double y, double r, double h, double ka, double sa, double da, double ri);
  // "sg ...": the ring solid's second form.
  void S_SolidG(double x, double y, double r, double h, double ka, double sa, double da, double ri);

  // --- Re-emitting stored entities (Reemit*.cpp) ---
  //
  // Each S_Ent method sends entity i of its kind's array (0-based; an index
  // that names no valid entry sends nothing): layer group and layer, the
  // attribute commands of the kind, "z" lines for its own Attr (never
  // overridden), then its drawing command.
  //
  // Each method takes its overrides by name (kesmo::Overrides, which says what
  // each field does for which kind) or by position. The positional overrides
  // a1..a8 are the named ones written as numbers:
  //   a1 layer group, a2 layer: a value 0..15 replaces the entity's own, any
  //      other keeps it;
  //   every other a: -1 keeps the entity's own value, any other replaces it;
  //   except the solid RGB value, which is always taken as given.
  // Colours and line types are host numbers (mode 0).

  // A line: layer group, layer, colour, line type, width.
  void S_EntLine(int32_t i, const kesmo::Overrides& o);
  // a1 layer group, a2 layer, a3 colour, a4 line type, a5 width.
  void S_EntLine(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5);
  // The same inside its polyline: "pl" before the first line of group CrvNo,
  // "#" when the entity list entry after position j is no line of the group.
  // cn is the group open so far (0 none), updated. Used by S_EntAllp.
  void S_EntLine(int32_t i, int32_t j, int32_t& cn, const kesmo::Overrides& o);
  void S_EntLine(int32_t i, int32_t j, int32_t& cn, int32_t a1, int32_t a2, int32_t a3, int32_t a4,
                 int32_t a5);
  // A circle, an arc: as the line (a1..a5 as for the line).
  void S_EntCircle(int32_t i, const kesmo::Overrides& o);
  void S_EntCircle(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5);
  void S_EntArc(int32_t i, const kesmo::Overrides& o);
  void S_EntArc(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5);
  // A point, a point marker: layer group, layer, colour (the point colour),
  // width. Positional: a1 layer group, a2 layer, a3 point colour, a5 width.
  void S_EntTen(int32_t i, const kesmo::Overrides& o);
  void S_EntTen(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a5);
  void S_EntMark(int32_t i, const kesmo::Overrides& o);
  void S_EntMark(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a5);
  // A text: layer group, layer, textColour, textCode. With textColour unset the
  // text keeps its type; set, it is sent as free type 0 with its own sizes and
  // that colour. Its font is always its own. Positional: a1 layer group, a2
  // layer, a3 text colour, a4 "cc" code.
  void S_EntText(int32_t i, const kesmo::Overrides& o);
  void S_EntText(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4);
  // A dimension: layer group, layer; colour, line type, width of its line;
  // textColour and textCode of its text. Positional: a1 layer group, a2 layer,
  // a3 colour, a4 line type, a5 width, a6 text colour, a7 "cc" code.
  void S_EntDim(int32_t i, const kesmo::Overrides& o);
  void S_EntDim(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                int32_t a7);
  // Solids: layer group, layer, colour with solidRgb, and for S_EntSolid2 and
  // S_EntSolidD width. With colour unset a solid of line colour 10 keeps its
  // own RGB value ("lc10 " value), any other its colour number. Positional: a1
  // layer group, a2 layer, a3 colour, a4 solid RGB value (used when a3 is 10),
  // and for S_EntSolid2 and S_EntSolidD a5 width.
  void S_EntSolid2(int32_t i, const kesmo::Overrides& o);
  void S_EntSolid2(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5);
  void S_EntSolid3(int32_t i, const kesmo::Overrides& o);
  void S_EntSolid3(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4);
  void S_EntSolid4(int32_t i, const kesmo::Overrides& o);
  void S_EntSolid4(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4);
  void S_EntSolidC(int32_t i, const kesmo::Overrides& o);
  void S_EntSolidC(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4);
  // The arc solid's second form (EntSldE).
  void S_EntSolidD(int32_t i, const kesmo::Overrides& o);
  void S_EntSolidD(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5);
  void S_EntSolidO(int32_t i, const kesmo::Overrides& o);
  void S_EntSolidO(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4);
  void S_EntSolidG(int32_t i, const kesmo::Overrides& o);
  void S_EntSolidG(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4);
  // Every stored entity in the order of the entity list, blocks excepted, each
  // line a free line: "bz" first when Zusun, then the host's current layer group
  // and layer again at the end. The overrides apply to every kind as above.
  // Positional: a1 layer group, a2 layer, a3 colour (also point colour and
  // solid colour choice), a4 line type, a5 width, a6 text colour, a7 "cc" code,
  // a8 solid RGB value (used when a3 is 10).
  // The Escape key, tested once per 100 entities, empties the whole buffer.
  void S_EntAll(const kesmo::Overrides& o);
  void S_EntAll(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t a7,
                int32_t a8);
  // As S_EntAll, but the lines of each polyline are sent together as "pl" ...
  // "#" after every other entity, group by group.
  void S_EntAllp(const kesmo::Overrides& o);
  void S_EntAllp(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t a7,
                 int32_t a8);

  // --- Adding entities (AddAttributes.cpp, AddEntities.cpp) ---
  //
  // The A_ setters set the attributes that the next added entities take; they
  // send nothing, but they set the same state the writer compares with. The
  // add operations append an entity to its array and the entity list, as the
  // reader would, and send nothing (S_EntAll sends it later). Each returns
  // whether it stored the shape: geometry that a drawing command would drop
  // adds nothing and returns false. Each add operation has a form with a
  // leading `at` whose seven attributes the new entity takes instead of those
  // in force. A_Solid4 returns true for the triangle that a repeated corner
  // leaves.

  void A_LGrp(int32_t lgrp);  // layer group, not checked
  void A_Lay(int32_t lay);    // layer, not checked
  // Colour; aCol := its display colour.
  void A_Col(int32_t col, int32_t mode);
  void A_Ltp(int32_t ltp, int32_t mode);
  // Width: -1 means CurWid; outside 0..30000 becomes 0.
  void A_Wid(int32_t wid);
  // Text type (outside 0..10 means CurMjs) with the free size and colour;
  // types 1..10 take their sizes and colour from Mojisyu when a text is added.
  void A_Mjs(int32_t mjs, double mw, double mh, double md, int32_t col, int32_t mode);
  void A_Mbs(int32_t mbs);  // "cc" code; outside 0..8 becomes 0
  // Font; empty or "<>" means CurFont.
  void A_Font(const std::u16string& fnt);
  // Point colour; aCol := its display colour.
  void A_PCol(int32_t col, int32_t mode);
  // Solid colour 0..16777215 (others become 0); aSCol := its display colour.
  void A_SCol(int32_t col);
  // Solid colour r + g * 256 + b * 65536; a component outside 0..255 becomes 0.
  void A_SColRGB(int32_t r, int32_t g, int32_t b);
  // Attribute bits 1, 2, 4, 8, 16 (8 dropped with 16); they stay in force for
  // every following added entity.
  void A_Attr(int32_t att);

  // A free line (CrvNo 0); nothing for equal points.
  bool A_Line(double ax1, double ay1, double ax2, double ay2);
  bool A_Line(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2);
  // A point in the point colour.
  bool A_Ten(double ax, double ay);
  bool A_Ten(const TJwwEntAttr& at, double ax, double ay);
  // A marker; acod outside -7..11 becomes -3, a scale at zero 1.
  bool A_Mark(double ax, double ay, double abai, double aang, int32_t acod);
  bool A_Mark(const TJwwEntAttr& at, double ax, double ay, double abai, double aang, int32_t acod);
  // A circle; nothing for a radius at zero or below.
  bool A_Circle(double ax, double ay, double ar);
  bool A_Circle(const TJwwEntAttr& at, double ax, double ay, double ar);
  // An arc; nothing for a radius at zero; a ratio ah at zero becomes 1.
  bool A_Arc(double ax, double ay, double ar, double asa, double aea, double ah, double aka);
  bool A_Arc(const TJwwEntAttr& at, double ax, double ay, double ar, double asa, double aea,
             double ah, double aka);
  // A text of kind ano (outside 0..9 becomes 0) in the text type, "cc" code
  // and font in force; nothing for a zero direction or blanks only.
  bool A_Text(int32_t ano, double ax1, double ay1, double ax2, double ay2,
              const std::u16string& am);
  bool A_Text(const TJwwEntAttr& at, int32_t ano, double ax1, double ay1, double ax2, double ay2,
              const std::u16string& am);
  // A dimension; an m of blanks only becomes the line's length.
  bool A_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1, double tx2,
             double ty2, const std::u16string& m);
  bool A_Dim(const TJwwEntAttr& at, double lx1, double ly1, double lx2, double ly2, double tx1,
             double ty1, double tx2, double ty2, const std::u16string& m);
  // Solids in the solid colour in force; nothing for equal points. A_Solid4
  // with a repeated corner adds the triangle of the others, or nothing.
  bool A_Solid2(double ax1, double ay1, double ax2, double ay2);
  bool A_Solid2(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2);
  bool A_Solid3(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3);
  bool A_Solid3(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2, double ax3,
                double ay3);
  bool A_Solid4(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3, double ax4,
                double ay4);
  bool A_Solid4(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2, double ax3,
                double ay3, double ax4, double ay4);
  // Arc solids (acod -1, 0, 5 or 100; second form 0 or 100) and ring solids
  // (0 < ari < ar), into EntSldC, EntSldE, EntSldO and EntSldG.
  bool A_SolidC(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                int32_t acod);
  bool A_SolidC(const TJwwEntAttr& at, double ax, double ay, double ar, double ah, double aka,
                double asa, double ada, int32_t acod);
  bool A_SolidD(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                int32_t acod);
  bool A_SolidD(const TJwwEntAttr& at, double ax, double ay, double ar, double ah, double aka,
                double asa, double ada, int32_t acod);
  bool A_SolidO(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                double ari);
  bool A_SolidO(const TJwwEntAttr& at, double ax, double ay, double ar, double ah, double aka,
                double asa, double ada, double ari);
  bool A_SolidG(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                double ari);
  bool A_SolidG(const TJwwEntAttr& at, double ax, double ay, double ar, double ah, double aka,
                double asa, double ada, double ari);

 private:
  void ReadTempLine(std::u16string_view line);
  // Fills a text (or a dimension's text) from the text state in force; shared by
  // A_Text, A_Dim and the reader's "ch" and dimension lines.
  void FillText(TJwwEntText& t, int32_t no, double x1, double y1, double x2, double y2,
                std::u16string_view st) const;
  // The text-type normalisation shared by S_Mjs and A_Mjs: a list colour is mapped
  // (mode 1), and a type outside 0..10 becomes the host's current one, with its
  // free size and colour when that is 0.
  // Notes an A_ setter in the call order: after lines sent since S_Init it is a fault.
  void NoteAttributeSet();
  void NormaliseTextType(int32_t& mjs, double& mw, double& mh, double& md, int32_t& col,
                         int32_t mode);
};
