#pragma once
// TJGdata: the exchange model of JWC_TEMP.TXT, its reader, the command writer,
// the re-emission of stored entities and the in-memory add operations. The
// fifteen entity kinds (codes, record forms, arrays) are described once in
// exchange/EntityKinds.h.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A point indicated by the user in the host.
struct TJwwIndPoint {
  bool flg = false;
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
  int32_t IPNo = 0;
  int32_t LGrp = 0;
  int32_t Lay = 0;
  int32_t Col = 0;
  int32_t Ltp = 0;
  int32_t Wid = 0;
  int32_t Attr = 0;
  friend bool operator==(const TJwwEntAttr&, const TJwwEntAttr&) = default;
};

struct TJwwEntLine {
  TJwwEntAttr att;
  int32_t CrvNo = 0;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  friend bool operator==(const TJwwEntLine&, const TJwwEntLine&) = default;
};

struct TJwwEntCircle {
  TJwwEntAttr att;
  double cx = 0, cy = 0, cr = 0;
  friend bool operator==(const TJwwEntCircle&, const TJwwEntCircle&) = default;
};

struct TJwwEntArc {
  TJwwEntAttr att;
  double cx = 0, cy = 0, cr = 0, sa = 0, ea = 0, he = 0, ka = 0;
  friend bool operator==(const TJwwEntArc&, const TJwwEntArc&) = default;
};

struct TJwwEntText {
  TJwwEntAttr att;
  int32_t no = 0;  // text kind 0..9
  int32_t cc = 0;  // "cc" code 0..8
  int32_t cn = 0;  // text type, 0 = free size
  double mw = 0, mh = 0, md = 0;
  double x1 = 0, y1 = 0;
  double x2 = 0, y2 = 0;  // direction vector
  std::u16string fo;
  std::u16string st;
  friend bool operator==(const TJwwEntText&, const TJwwEntText&) = default;
};

struct TJwwEntPnt {
  TJwwEntAttr att;
  double px = 0, py = 0;
  friend bool operator==(const TJwwEntPnt&, const TJwwEntPnt&) = default;
};

struct TJwwEntMark {
  TJwwEntAttr att;
  double px = 0, py = 0, bai = 0, ang = 0;
  int32_t cod = 0;
  friend bool operator==(const TJwwEntMark&, const TJwwEntMark&) = default;
};

struct TJwwEntDim {
  TJwwEntAttr att;
  TJwwEntLine lin;
  TJwwEntText txt;
  friend bool operator==(const TJwwEntDim&, const TJwwEntDim&) = default;
};

struct TJwwEntBlk {
  TJwwEntAttr att;
  double px = 0, py = 0;
  std::u16string nam;
  friend bool operator==(const TJwwEntBlk&, const TJwwEntBlk&) = default;
};

struct TJwwEntSld2 {
  TJwwEntAttr att;
  int32_t Color = 0;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  friend bool operator==(const TJwwEntSld2&, const TJwwEntSld2&) = default;
};

struct TJwwEntSld3 {
  TJwwEntAttr att;
  int32_t Color = 0;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0;
  friend bool operator==(const TJwwEntSld3&, const TJwwEntSld3&) = default;
};

struct TJwwEntSld4 {
  TJwwEntAttr att;
  int32_t Color = 0;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x3 = 0, y3 = 0, x4 = 0, y4 = 0;
  friend bool operator==(const TJwwEntSld4&, const TJwwEntSld4&) = default;
};

struct TJwwEntSldC {
  TJwwEntAttr att;
  int32_t Color = 0;
  double cx = 0, cy = 0, cr = 0, he = 0, ka = 0, sa = 0, da = 0;
  int32_t fl = 0;
  friend bool operator==(const TJwwEntSldC&, const TJwwEntSldC&) = default;
};

struct TJwwEntSldD {
  TJwwEntAttr att;
  int32_t Color = 0;
  double cx = 0, cy = 0, cr = 0, he = 0, ka = 0, sa = 0, da = 0, ri = 0;
  friend bool operator==(const TJwwEntSldD&, const TJwwEntSldD&) = default;
};

// One buffered polyline segment.
struct TJwwPLine {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// One host text type; sizes in paper millimetres.
struct TJwwMojisyu {
  double W = 0, H = 0, D = 0;
  int32_t C = 0;
};

namespace kesmo {

// Grows a block-allocated array by one entry: the count is incremented first; when
// it becomes 1, 1001, 2001, ... the array's length is set to count + 999.
// An array that was released while its count was kept (DataFree) is brought back
// to whole blocks that hold the count, so the new element is always inside it.
// Returns the new last valid element.
template <class T>
T& GrowByStorageRule(std::vector<T>& array, int32_t& count) {
  if (count < 0) count = 0;
  ++count;
  const auto n = static_cast<std::size_t>(count);
  if (count % 1000 == 1) {
    array.resize(n + 999);
  } else if (array.size() < n) {
    array.resize((n + 999) / 1000 * 1000);
  }
  return array[n - 1];
}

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

class TJGdataTestAccess;
struct TempLineReader;

}  // namespace kesmo

class TJGdata {
  friend class kesmo::TJGdataTestAccess;
  friend struct kesmo::TempLineReader;  // the line parser of OpenTempFile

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

 public:
  bool MojiCode = false;
  double Jikukaku = 0;
  std::u16string ZumenFile;
  std::array<double, 16> LGrpScale{};
  double ZumenXsize = 0, ZumenYsize = 0;
  std::array<TJwwMojisyu, 11> Mojisyu{};  // indexed 1..10; entry 0 unused
  std::array<int32_t, 357> RGB{};         // indexed 1..356; entry 0 unused
  bool Zusun = false;
  double AreaX1 = 0, AreaY1 = 0, AreaX2 = 0, AreaY2 = 0;
  int32_t CurLGrp = 0, CurLay = 0, CurCol = 0, CurLtp = 0, CurWid = 0, CurMjs = 0;
  double CurMjsW = 0, CurMjsH = 0, CurMjsD = 0;
  int32_t CurMjsC = 0;
  std::u16string CurFont;
  std::vector<TJwwIndPoint> IPoints;  // 100 entries; point n at index n
  int32_t IPointN = 0;
  bool WidF = false;
  std::vector<int32_t> LGrpStat;         // 16
  std::vector<std::u16string> LGrpName;  // 16
  std::vector<int32_t> LayStat;          // 256, index layer group * 16 + layer
  std::vector<std::u16string> LayName;   // 256
  int32_t EntN = 0;
  std::vector<TJwwEntNo> EntNo;
  int32_t EntLineN = 0;
  std::vector<TJwwEntLine> EntLine;
  TJwwEntLine EntSunLine;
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
  int32_t t_MemN = 0;
  std::vector<std::u16string> t_Mem;
  int32_t t_PLineN = 0;
  std::vector<TJwwPLine> t_PLine;
  int32_t aCol = 0;
  int32_t aSCol = 0;

  // --- Model (Model.cpp) ---
  TJGdata();           // every field zero, empty or false, then DataInit
  virtual ~TJGdata();  // DataFree
  TJGdata(const TJGdata&) = delete;
  TJGdata& operator=(const TJGdata&) = delete;

  void DataInit();
  void DataFree();
  void SetEntNo(int32_t a_yn, int32_t a_no);
  void SetEntAttr(TJwwEntAttr& at);
  void CopyEntAttr(TJwwEntAttr& a1, const TJwwEntAttr& a2);
  int32_t GetColorItems(int32_t col);
  int32_t GetLtypeItems(int32_t ltp);
  int32_t GetColorDisp(int32_t col);

  // --- Reader (Reader*.cpp) ---
  bool OpenTempFile(const std::u16string& fn);

  // --- Writer: the buffer (Writer.cpp), attribute commands (AttributeCommands.cpp),
  // writing the file (SaveTempFile.cpp) ---
  void SendMem(const std::u16string& s);
  void S_Init();
  void S_Comment(const std::u16string& s);
  void S_Area();
  void S_LGrp(int32_t lgrp);
  void S_Lay(int32_t lay);
  void S_Col(int32_t col, int32_t mode);
  void S_Ltp(int32_t ltp, int32_t mode);
  void S_Wid(int32_t wid);
  void S_Mjs(int32_t mjs, double mw, double mh, double md, int32_t col, int32_t mode);
  void S_Mbs(int32_t mbs);
  void S_Font(const std::u16string& fnt);
  void S_PCol(int32_t col, int32_t mode);
  void S_SCol(int32_t col);
  void S_SColRGB(int32_t r, int32_t g, int32_t b);
  void S_Attr(int32_t att);
  void S_Attr(bool at1, bool at2, bool at3, bool at4, bool at5);
  void S_Attr(int32_t at1, int32_t at2, int32_t at3, int32_t at4, int32_t at5);
  bool SaveTempFile(const std::u16string& fn);
  void StopJwwGaibu();

  // --- Drawing commands (DrawCommands.cpp; polylines PolylineCommands.cpp) ---
  void S_Line(double x1, double y1, double x2, double y2);
  void S_PLineStart();
  void S_PLineEnd();
  void S_PLine();
  void S_PLineReset();
  void S_PLineSet(double px1, double py1, double px2, double py2);
  void S_Ten(double x, double y);
  void S_Mark(double x, double y, double bai, double ang, int32_t cod);
  void S_Circle(double x, double y, double r);
  void S_Arc(double x, double y, double r, double sa, double ea, double h, double ka);
  void S_Text(int32_t no, double x1, double y1, double x2, double y2, const std::u16string& m);
  void S_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1, double tx2,
             double ty2, const std::u16string& m);
  void S_Solid2(double x1, double y1, double x2, double y2);
  void S_Solid3(double x1, double y1, double x2, double y2, double x3, double y3);
  void S_Solid4(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                double y4);
  void S_SolidC(double x, double y, double r, double h, double ka, double sa, double da,
                int32_t cod);
  void S_SolidD(double x, double y, double r, double h, double ka, double sa, double da,
                int32_t cod);
  void S_SolidO(double x, double y, double r, double h, double ka, double sa, double da, double ri);
  void S_SolidG(double x, double y, double r, double h, double ka, double sa, double da, double ri);

  // --- Re-emitting stored entities (Reemit*.cpp) ---
  void S_EntLine(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5);
  void S_EntLine(int32_t i, int32_t j, int32_t& cn, int32_t a1, int32_t a2, int32_t a3, int32_t a4,
                 int32_t a5);
  void S_EntCircle(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5);
  void S_EntArc(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5);
  void S_EntTen(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a5);
  void S_EntMark(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a5);
  void S_EntText(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4);
  void S_EntDim(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                int32_t a7);
  void S_EntSolid2(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5);
  void S_EntSolid3(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4);
  void S_EntSolid4(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4);
  void S_EntSolidC(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4);
  void S_EntSolidD(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5);
  void S_EntSolidO(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4);
  void S_EntSolidG(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4);
  void S_EntAll(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t a7,
                int32_t a8);
  void S_EntAllp(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t a7,
                 int32_t a8);

  // --- Adding entities (AddAttributes.cpp, AddEntities.cpp) ---
  void A_LGrp(int32_t lgrp);
  void A_Lay(int32_t lay);
  void A_Col(int32_t col, int32_t mode);
  void A_Ltp(int32_t ltp, int32_t mode);
  void A_Wid(int32_t wid);
  void A_Mjs(int32_t mjs, double mw, double mh, double md, int32_t col, int32_t mode);
  void A_Mbs(int32_t mbs);
  void A_Font(const std::u16string& fnt);
  void A_PCol(int32_t col, int32_t mode);
  void A_SCol(int32_t col);
  void A_SColRGB(int32_t r, int32_t g, int32_t b);
  void A_Attr(int32_t att);

  void A_Line(double ax1, double ay1, double ax2, double ay2);
  void A_Line(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2);
  void A_Ten(double ax, double ay);
  void A_Ten(const TJwwEntAttr& at, double ax, double ay);
  void A_Mark(double ax, double ay, double abai, double aang, int32_t acod);
  void A_Mark(const TJwwEntAttr& at, double ax, double ay, double abai, double aang, int32_t acod);
  void A_Circle(double ax, double ay, double ar);
  void A_Circle(const TJwwEntAttr& at, double ax, double ay, double ar);
  void A_Arc(double ax, double ay, double ar, double asa, double aea, double ah, double aka);
  void A_Arc(const TJwwEntAttr& at, double ax, double ay, double ar, double asa, double aea,
             double ah, double aka);
  void A_Text(int32_t ano, double ax1, double ay1, double ax2, double ay2,
              const std::u16string& am);
  void A_Text(const TJwwEntAttr& at, int32_t ano, double ax1, double ay1, double ax2, double ay2,
              const std::u16string& am);
  void A_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1, double tx2,
             double ty2, const std::u16string& m);
  void A_Dim(const TJwwEntAttr& at, double lx1, double ly1, double lx2, double ly2, double tx1,
             double ty1, double tx2, double ty2, const std::u16string& m);
  void A_Solid2(double ax1, double ay1, double ax2, double ay2);
  void A_Solid2(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2);
  void A_Solid3(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3);
  void A_Solid3(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2, double ax3,
                double ay3);
  void A_Solid4(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3, double ax4,
                double ay4);
  void A_Solid4(const TJwwEntAttr& at, double ax1, double ay1, double ax2, double ay2, double ax3,
                double ay3, double ax4, double ay4);
  void A_SolidC(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                int32_t acod);
  void A_SolidC(const TJwwEntAttr& at, double ax, double ay, double ar, double ah, double aka,
                double asa, double ada, int32_t acod);
  void A_SolidD(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                int32_t acod);
  void A_SolidD(const TJwwEntAttr& at, double ax, double ay, double ar, double ah, double aka,
                double asa, double ada, int32_t acod);
  void A_SolidO(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                double ari);
  void A_SolidO(const TJwwEntAttr& at, double ax, double ay, double ar, double ah, double aka,
                double asa, double ada, double ari);
  void A_SolidG(double ax, double ay, double ar, double ah, double aka, double asa, double ada,
                double ari);
  void A_SolidG(const TJwwEntAttr& at, double ax, double ay, double ar, double ah, double aka,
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
  void NormaliseTextType(int32_t& mjs, double& mw, double& mh, double& md, int32_t& col,
                         int32_t mode);
};
