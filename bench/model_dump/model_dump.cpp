// Reads exchange files with the library's reader and prints every value the
// model then holds, field by field, so that two builds of the reader can be
// compared byte for byte (bench/dump_compare.sh): the read status and the call
// order, the environment, the current attributes, the layer tables, the entity
// list and every entity array up to its length (entries past the count too),
// the writer's buffers and the reader's private attribute state. Doubles are
// printed as the hexadecimal of their bits and texts as their UTF-16 code
// units, so that no value is rounded or decoded on the way.
//
//   model_dump FILE...           one dump after another, each headed by its file
//   model_dump --model-bytes FILE
//                                the bytes of the model's arrays after reading
//                                FILE: over the entity list and the fifteen
//                                entity arrays, count times record size. The
//                                reader benchmark times this as one read; the
//                                model is left to the system at exit.
//
// Built against the installed library only (its public headers), so that the
// same source builds beside any version of the reader.
#include <bit>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <kesmo/exchange/JwwGaibu.h>

namespace kesmo::detail {

struct DumpTag;

// The private state of the model that the reader leaves behind.
template <>
struct Access<DumpTag> {
  template <class Out>
  static void Private(Out& out, const TJGdata& g) {
    out.Bool("w_FlgLGrp", g.w_FlgLGrp);
    out.Bool("w_FlgLay", g.w_FlgLay);
    out.Bool("w_FlgCol", g.w_FlgCol);
    out.Bool("w_FlgLtp", g.w_FlgLtp);
    out.Bool("w_FlgWid", g.w_FlgWid);
    out.Bool("w_FlgMjs", g.w_FlgMjs);
    out.Bool("w_FlgMbs", g.w_FlgMbs);
    out.Bool("w_FlgFont", g.w_FlgFont);
    out.Bool("w_FlgPCol", g.w_FlgPCol);
    out.Bool("w_FlgSCol", g.w_FlgSCol);
    out.Int("w_IPNo", g.w_IPNo);
    out.Int("w_LGrp", g.w_LGrp);
    out.Int("w_Lay", g.w_Lay);
    out.Int("w_Col", g.w_Col);
    out.Int("w_Ltp", g.w_Ltp);
    out.Int("w_Wid", g.w_Wid);
    out.Int("w_Mjs", g.w_Mjs);
    out.Real("w_MjsW", g.w_MjsW);
    out.Real("w_MjsH", g.w_MjsH);
    out.Real("w_MjsD", g.w_MjsD);
    out.Int("w_MjsC", g.w_MjsC);
    out.Int("w_Mbs", g.w_Mbs);
    out.Text("w_Font", g.w_Font);
    out.Int("w_Attr", g.w_Attr);
    out.Int("w_CrvNo", g.w_CrvNo);
    out.Bool("w_CrvFl", g.w_CrvFl);
    out.Bool("w_DimFl", g.w_DimFl);
    out.Int("w_PtCol", g.w_PtCol);
    out.Int("w_SlCol", g.w_SlCol);
    out.Bool("readSinceInit", g.readSinceInit_);
    out.Bool("sentSinceInit", g.sentSinceInit_);
  }
};

}  // namespace kesmo::detail

namespace {

using Dump = kesmo::detail::Access<kesmo::detail::DumpTag>;

// Lines of "name value", gathered in memory and written in large pieces.
class Out {
 public:
  ~Out() { Flush(); }

  void Flush() {
    std::fwrite(text_.data(), 1, text_.size(), stdout);
    text_.clear();
  }
  // Fields of one line: "name=value" separated by blanks.
  void Field(std::string_view name, std::string_view value) {
    if (!text_.empty() && text_.back() != '\n') text_.push_back(' ');
    text_.append(name);
    text_.push_back('=');
    text_.append(value);
  }
  void End() {
    text_.push_back('\n');
    if (text_.size() > (1 << 20)) Flush();
  }

  void Int(std::string_view name, int64_t v) {
    char b[24];
    std::snprintf(b, sizeof b, "%" PRId64, v);
    Field(name, b);
  }
  void Bool(std::string_view name, bool v) { Field(name, v ? "1" : "0"); }
  void Real(std::string_view name, double v) {
    char b[24];
    std::snprintf(b, sizeof b, "%016" PRIx64, std::bit_cast<uint64_t>(v));
    Field(name, b);
  }
  // UTF-16 code units in hexadecimal, with the length first; "" when empty.
  void Text(std::string_view name, std::u16string_view v) {
    std::string s = std::to_string(v.size()) + ":";
    char b[8];
    for (const char16_t c : v) {
      std::snprintf(b, sizeof b, "%04x", static_cast<unsigned>(c));
      s += b;
    }
    Field(name, s);
  }

 private:
  std::string text_;
};

void Attr(Out& o, const TJwwEntAttr& a) {
  o.Int("IPNo", a.IPNo);
  o.Int("LGrp", a.LGrp);
  o.Int("Lay", a.Lay);
  o.Int("Col", a.Col);
  o.Int("Ltp", a.Ltp);
  o.Int("Wid", a.Wid);
  o.Int("Attr", a.Attr);
}

void Record(Out& o, const TJwwEntNo& e) {
  o.Int("yn", e.yn);
  o.Int("no", e.no);
}
void Record(Out& o, const TJwwEntLine& e) {
  Attr(o, e.att);
  o.Int("CrvNo", e.CrvNo);
  o.Real("x1", e.x1);
  o.Real("y1", e.y1);
  o.Real("x2", e.x2);
  o.Real("y2", e.y2);
}
void Record(Out& o, const TJwwEntCircle& e) {
  Attr(o, e.att);
  o.Real("cx", e.cx);
  o.Real("cy", e.cy);
  o.Real("cr", e.cr);
}
void Record(Out& o, const TJwwEntArc& e) {
  Attr(o, e.att);
  o.Real("cx", e.cx);
  o.Real("cy", e.cy);
  o.Real("cr", e.cr);
  o.Real("sa", e.sa);
  o.Real("ea", e.ea);
  o.Real("he", e.he);
  o.Real("ka", e.ka);
}
void Record(Out& o, const TJwwEntText& e) {
  Attr(o, e.att);
  o.Int("no", e.no);
  o.Int("cc", e.cc);
  o.Int("cn", e.cn);
  o.Real("mw", e.mw);
  o.Real("mh", e.mh);
  o.Real("md", e.md);
  o.Real("x1", e.x1);
  o.Real("y1", e.y1);
  o.Real("x2", e.x2);
  o.Real("y2", e.y2);
  o.Text("fo", e.fo);
  o.Text("st", e.st);
}
void Record(Out& o, const TJwwEntPnt& e) {
  Attr(o, e.att);
  o.Real("px", e.px);
  o.Real("py", e.py);
}
void Record(Out& o, const TJwwEntMark& e) {
  Attr(o, e.att);
  o.Real("px", e.px);
  o.Real("py", e.py);
  o.Real("bai", e.bai);
  o.Real("ang", e.ang);
  o.Int("cod", e.cod);
}
void Record(Out& o, const TJwwEntDim& e) {
  Attr(o, e.att);
  o.Field("lin", "{");
  Record(o, e.lin);
  o.Field("}", "");
  o.Field("txt", "{");
  Record(o, e.txt);
  o.Field("}", "");
}
void Record(Out& o, const TJwwEntBlk& e) {
  Attr(o, e.att);
  o.Real("px", e.px);
  o.Real("py", e.py);
  o.Text("nam", e.nam);
}
void Record(Out& o, const TJwwEntSld2& e) {
  Attr(o, e.att);
  o.Int("Color", e.Color);
  o.Real("x1", e.x1);
  o.Real("y1", e.y1);
  o.Real("x2", e.x2);
  o.Real("y2", e.y2);
}
void Record(Out& o, const TJwwEntSld3& e) {
  Attr(o, e.att);
  o.Int("Color", e.Color);
  o.Real("x1", e.x1);
  o.Real("y1", e.y1);
  o.Real("x2", e.x2);
  o.Real("y2", e.y2);
  o.Real("x3", e.x3);
  o.Real("y3", e.y3);
}
void Record(Out& o, const TJwwEntSld4& e) {
  Attr(o, e.att);
  o.Int("Color", e.Color);
  o.Real("x1", e.x1);
  o.Real("y1", e.y1);
  o.Real("x2", e.x2);
  o.Real("y2", e.y2);
  o.Real("x3", e.x3);
  o.Real("y3", e.y3);
  o.Real("x4", e.x4);
  o.Real("y4", e.y4);
}
void Record(Out& o, const TJwwEntSldC& e) {
  Attr(o, e.att);
  o.Int("Color", e.Color);
  o.Real("cx", e.cx);
  o.Real("cy", e.cy);
  o.Real("cr", e.cr);
  o.Real("he", e.he);
  o.Real("ka", e.ka);
  o.Real("sa", e.sa);
  o.Real("da", e.da);
  o.Int("fl", e.fl);
}
void Record(Out& o, const TJwwEntSldD& e) {
  Attr(o, e.att);
  o.Int("Color", e.Color);
  o.Real("cx", e.cx);
  o.Real("cy", e.cy);
  o.Real("cr", e.cr);
  o.Real("he", e.he);
  o.Real("ka", e.ka);
  o.Real("sa", e.sa);
  o.Real("da", e.da);
  o.Real("ri", e.ri);
}
void Record(Out& o, const TJwwPLine& e) {
  o.Real("x1", e.x1);
  o.Real("y1", e.y1);
  o.Real("x2", e.x2);
  o.Real("y2", e.y2);
}
void Record(Out& o, const TJwwIndPoint& e) {
  o.Bool("flg", e.flg);
  o.Real("x", e.x);
  o.Real("y", e.y);
  o.Int("sta", e.sta);
}
void Record(Out& o, const TJwwMojisyu& e) {
  o.Real("W", e.W);
  o.Real("H", e.H);
  o.Real("D", e.D);
  o.Int("C", e.C);
}
void Record(Out& o, const std::u16string& e) { o.Text("text", e); }
void Record(Out& o, int32_t e) { o.Int("value", e); }
void Record(Out& o, double e) { o.Real("value", e); }

// An array: its count (the valid entries) and length, then every entry up to
// the length, those past the count marked, which the storage rule also fixes.
template <class Array>
void Entries(Out& o, std::string_view name, int64_t count, const Array& array) {
  o.Field("array", name);
  o.Int("count", count);
  o.Int("length", static_cast<int64_t>(array.size()));
  o.End();
  for (std::size_t k = 0; k < array.size(); ++k) {
    o.Int(static_cast<int64_t>(k) < count ? "#" : "#past", static_cast<int64_t>(k));
    Record(o, array[k]);
    o.End();
  }
}

template <class Array>
void Entries(Out& o, std::string_view name, const Array& array) {
  Entries(o, name, static_cast<int64_t>(array.size()), array);
}

void Model(Out& o, const TJGdata& g, kesmo::ReadStatus status) {
  o.Field("status", kesmo::Describe(status));
  o.End();
  o.Field("order", kesmo::Describe(g.CheckCallOrder()));
  o.End();
  o.Bool("MojiCode", g.MojiCode);
  o.Real("Jikukaku", g.Jikukaku);
  o.Text("ZumenFile", g.ZumenFile);
  o.End();
  Entries(o, "LGrpScale", g.LGrpScale);
  o.Real("ZumenXsize", g.ZumenXsize);
  o.Real("ZumenYsize", g.ZumenYsize);
  o.End();
  Entries(o, "Mojisyu", g.Mojisyu);
  Entries(o, "RGB", g.RGB);
  o.Bool("Zusun", g.Zusun);
  o.Real("AreaX1", g.AreaX1);
  o.Real("AreaY1", g.AreaY1);
  o.Real("AreaX2", g.AreaX2);
  o.Real("AreaY2", g.AreaY2);
  o.End();
  o.Int("CurLGrp", g.CurLGrp);
  o.Int("CurLay", g.CurLay);
  o.Int("CurCol", g.CurCol);
  o.Int("CurLtp", g.CurLtp);
  o.Int("CurWid", g.CurWid);
  o.Int("CurMjs", g.CurMjs);
  o.Real("CurMjsW", g.CurMjsW);
  o.Real("CurMjsH", g.CurMjsH);
  o.Real("CurMjsD", g.CurMjsD);
  o.Int("CurMjsC", g.CurMjsC);
  o.Text("CurFont", g.CurFont);
  o.End();
  Entries(o, "IPoints", g.IPoints);
  o.Int("IPointN", g.IPointN);
  o.Bool("WidF", g.WidF);
  o.End();
  Entries(o, "LGrpStat", g.LGrpStat);
  Entries(o, "LGrpName", g.LGrpName);
  Entries(o, "LayStat", g.LayStat);
  Entries(o, "LayName", g.LayName);
  Entries(o, "EntNo", g.EntN, g.EntNo);
  Entries(o, "EntLine", g.EntLineN, g.EntLine);
  o.Field("EntSunLine", "{");
  Record(o, g.EntSunLine);
  o.Field("}", "");
  o.End();
  Entries(o, "EntCirc", g.EntCircN, g.EntCirc);
  Entries(o, "EntArc", g.EntArcN, g.EntArc);
  Entries(o, "EntText", g.EntTextN, g.EntText);
  Entries(o, "EntPnt", g.EntPntN, g.EntPnt);
  Entries(o, "EntMark", g.EntMarkN, g.EntMark);
  Entries(o, "EntDim", g.EntDimN, g.EntDim);
  Entries(o, "EntBlk", g.EntBlkN, g.EntBlk);
  Entries(o, "EntSld2", g.EntSld2N, g.EntSld2);
  Entries(o, "EntSld3", g.EntSld3N, g.EntSld3);
  Entries(o, "EntSld4", g.EntSld4N, g.EntSld4);
  Entries(o, "EntSldC", g.EntSldCN, g.EntSldC);
  Entries(o, "EntSldE", g.EntSldEN, g.EntSldE);
  Entries(o, "EntSldO", g.EntSldON, g.EntSldO);
  Entries(o, "EntSldG", g.EntSldGN, g.EntSldG);
  Entries(o, "t_Mem", g.t_MemN, g.t_Mem);
  Entries(o, "t_PLine", g.t_PLineN, g.t_PLine);
  o.Int("aCol", g.aCol);
  o.Int("aSCol", g.aSCol);
  o.End();
  Dump::Private(o, g);
  o.End();
}

template <class T>
uint64_t ArrayBytes(int32_t count) {
  return static_cast<uint64_t>(count < 0 ? 0 : count) * sizeof(T);
}

uint64_t ModelBytes(const TJGdata& g) {
  return ArrayBytes<TJwwEntNo>(g.EntN) + ArrayBytes<TJwwEntLine>(g.EntLineN) +
         ArrayBytes<TJwwEntCircle>(g.EntCircN) + ArrayBytes<TJwwEntArc>(g.EntArcN) +
         ArrayBytes<TJwwEntText>(g.EntTextN) + ArrayBytes<TJwwEntPnt>(g.EntPntN) +
         ArrayBytes<TJwwEntMark>(g.EntMarkN) + ArrayBytes<TJwwEntDim>(g.EntDimN) +
         ArrayBytes<TJwwEntBlk>(g.EntBlkN) + ArrayBytes<TJwwEntSld2>(g.EntSld2N) +
         ArrayBytes<TJwwEntSld3>(g.EntSld3N) + ArrayBytes<TJwwEntSld4>(g.EntSld4N) +
         ArrayBytes<TJwwEntSldC>(g.EntSldCN) + ArrayBytes<TJwwEntSldC>(g.EntSldEN) +
         ArrayBytes<TJwwEntSldD>(g.EntSldON) + ArrayBytes<TJwwEntSldD>(g.EntSldGN);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "--model-bytes") == 0) {
    if (argc != 3) return 2;
    auto g = std::make_unique<TJGdata>();
    if (g->ReadTempFile(kesmo::FromUtf8(argv[2])) != kesmo::ReadStatus::Read) return 1;
    std::printf("%" PRIu64 "\n", ModelBytes(*g));
    static_cast<void>(g.release());
    return 0;
  }
  if (argc < 2) {
    std::fprintf(stderr, "usage: model_dump FILE... | model_dump --model-bytes FILE\n");
    return 2;
  }
  Out o;
  for (int k = 1; k < argc; ++k) {
    o.Field("file", argv[k]);
    o.End();
    auto g = std::make_unique<TJGdata>();
    const kesmo::ReadStatus status = g->ReadTempFile(kesmo::FromUtf8(argv[k]));
    Model(o, *g, status);
  }
  return 0;
}
