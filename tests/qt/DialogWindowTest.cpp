// The Qt dialog against its real widgets: first start, layout and keyboard,
// failed checks, OK, the ways to cancel, and a second start.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <memory>

#include "app/qt/DialogWidgets.h"
#include "app/qt/QtText.h"
#include "app/qt/RadioGroupBox.h"
#include "tests/qt/DialogHarness.h"

namespace dialog = kesmo::dialog;
using dialog::ControlId;
using kesmo::qt::DialogFont;
using kesmo::qt::DialogWidgets;
using kesmo::qt::RadioGroupBox;
using kesmo::qt::ToQString;
using kesmo::qt::ToU16;

// Lets a ControlId travel through the test data tables: addColumn and QFETCH keep their values by
// meta type.
Q_DECLARE_METATYPE(ControlId)

namespace {

const QString kTitle = QStringLiteral("Kesmo－ドルミナ");
const QByteArray kBom("\xEF\xBB\xBF");

// Points 1 and 2 lie 100 apart, so a run draws a dimension.
QByteArray SampleExchangeFile() {
  return kBom + QByteArray("hk 0\r\nhp1 0 0\r\nhp2 100 0\r\nhp3 50 20\r\nhp4 50 25\r\n");
}

// Builds the bytes a settings file is compared with: the mark once at the start, then CR LF after
// every line, the last included. An empty entry gives an empty line, so the position of the later
// values is kept.
QByteArray CrLfFile(const QStringList& lines) {
  QByteArray bytes = kBom;
  for (const QString& line : lines) bytes += line.toUtf8() + "\r\n";
  return bytes;
}

}  // namespace

// Tests of the dialog from outside: a test writes its input files into the folder, then makes and
// starts a session, works the widgets and reads the files back. The input has to be there before
// the session starts, because the window takes its entries and position from it. A slot whose name
// ends in _data supplies the rows for the slot of the same name without that ending.
class DialogWindowTest : public QObject {
  Q_OBJECT

 private:
  // Held by pointer so that init() can put a new folder in its place; the old one is deleted from
  // disk with its contents at that moment.
  std::unique_ptr<QTemporaryDir> folder_;
  QString Folder() const { return folder_->path(); }
  QString File(const char* name) const { return folder_->filePath(QString::fromLatin1(name)); }
  // Null for a control that is not a radio group. The tab and failed-check tests use that to tell
  // a group, whose focus sits on one of its buttons, from a plain widget.
  static RadioGroupBox* Group(const DialogSession& s, ControlId id) {
    return dynamic_cast<RadioGroupBox*>(s.window.Widget(id));
  }

 private slots:
  // Qt Test calls this before each test function, and again before each row of a data-driven one.
  void init() {
    // A fresh command folder per test: no exchange or settings file unless the test writes one.
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
  }

  void firstStartShowsTheWindowAndHelp() {
    DialogSession s(Folder());
    s.Start();
    QCOMPARE(s.window.windowTitle(), kTitle);
    QCOMPARE(s.window.size(), QSize(509, 407));
    // Equal minimum and maximum sizes mean that the user can't resize the window, which goes with
    // the missing maximize button below.
    QCOMPARE(s.window.minimumSize(), s.window.maximumSize());
    const Qt::WindowFlags flags = s.window.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!s.window.windowIcon().isNull());
    // The position used when no settings file gives one; restoredPositionKeepsTheCaptionReachable
    // expects the same 50, 50 for a stored position that is refused.
    QCOMPARE(s.window.pos(), QPoint(50, 50));
    QCOMPARE(s.window.palette().color(QPalette::Window), QColor(192, 220, 192));
    QCOMPARE(s.window.font().pixelSize(), 13);
    QCOMPARE(QApplication::focusWidget(), s.window.Widget(ControlId::ComboBox1));
    QCOMPARE(s.Get<QLabel>(ControlId::LabelM)->text(), QString());

    auto* memo = s.Get<QPlainTextEdit>(ControlId::Memo1);
    const QStringList lines = memo->toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 25);
    QCOMPARE(lines[0], QStringLiteral("◇寸法値の水平位置を"));
    QCOMPARE(lines[7], QStringLiteral("　　　右下点基準　"));
    QCOMPARE(lines[15], QStringLiteral("　"));
    QCOMPARE(lines[24], QStringLiteral("　場合があります。"));
    QVERIFY(memo->isReadOnly());
    QCOMPARE(memo->palette().color(QPalette::Base), QColor(187, 235, 244));
    QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::NoWrap);
    QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    auto* ok = s.Get<QPushButton>(ControlId::Button1);
    auto* cancel = s.Get<QPushButton>(ControlId::Button2);
    // The letter after & is the mnemonic, which later tests press as Alt+Y for this button and
    // Alt+N for the other.
    QCOMPARE(ok->text(), QStringLiteral("ＯＫ (&Y)"));
    QVERIFY(ok->isDefault());
    QCOMPARE(cancel->text(), QStringLiteral("キャンセル (&N)"));
    QVERIFY(!cancel->isDefault());
  }

  void firstStartListsAndChoices() {
    DialogSession s(Folder());
    s.Start();
    // ComboBox3 is not in this table because its items depend on the exchange file and it starts
    // with nothing chosen; it is checked on its own below.
    const struct {
      ControlId id;
      int count;
      QString shown;
    } lists[] = {
        {ControlId::ComboBox1, 12, QStringLiteral("線矢印")},
        {ControlId::ComboBox2, 12, QStringLiteral("線矢印")},
        {ControlId::ComboBox4, 9, QStringLiteral("0.001")},
        {ControlId::ComboBox5, 3, QStringLiteral("四捨五入")},
    };
    for (const auto& list : lists) {
      auto* box = s.Get<QComboBox>(list.id);
      QCOMPARE(box->count(), list.count);
      QCOMPARE(box->currentText(), list.shown);
      QVERIFY(!box->isEditable());
      QVERIFY(!box->testAttribute(Qt::WA_InputMethodEnabled));
    }
    auto* ends = s.Get<QComboBox>(ControlId::ComboBox1);
    QCOMPARE(ends->itemText(3), QStringLiteral("Ｏ"));
    // Two items share one text, so a choice can be told only by its index. That is why
    // secondStartRestoresEntriesAndPosition picks item 11 and compares the index afterwards, not
    // the text.
    QCOMPARE(ends->itemText(1), ends->itemText(11));

    // Without an exchange file the text types are the model's defaults; nothing is chosen.
    auto* styles = s.Get<QComboBox>(ControlId::ComboBox3);
    // One entry for the current type plus No1 to No10 makes 11, so index n stands for type n and
    // index 0 for the current one.
    QCOMPARE(styles->count(), 11);
    QCOMPARE(styles->itemText(0), QStringLiteral("現在の文字種(No1)"));
    QCOMPARE(styles->itemText(1), QStringLiteral("No1: W3 H3 D0"));
    QCOMPARE(styles->itemText(10), QStringLiteral("No10: W3 H3 D0"));
    // With -1 the OK check for the text type fails, so a test that wants OK to succeed has to
    // choose an item in ComboBox3 first.
    QCOMPARE(styles->currentIndex(), -1);

    QCOMPARE(Group(s, ControlId::RadioGroup1)->Caption(), QStringLiteral("小数点以下の０表示"));
    QCOMPARE(Group(s, ControlId::RadioGroup1)->FocusButton()->text(), QStringLiteral("無"));
    QCOMPARE(Group(s, ControlId::RadioGroup2)->FocusButton()->text(), QStringLiteral("mm"));
    QCOMPARE(Group(s, ControlId::RadioGroup2)->Buttons()[1]->text(), QStringLiteral("ｍ"));
    QCOMPARE(Group(s, ControlId::RadioGroup2)->ItemIndex(), 0);
    for (ControlId id :
         {ControlId::CheckBox1, ControlId::CheckBox2, ControlId::CheckBox3, ControlId::CheckBox4}) {
      QVERIFY(!s.Get<QCheckBox>(id)->isChecked());
    }
    QCOMPARE(s.Get<QCheckBox>(ControlId::CheckBox1)->text(), QStringLiteral("３桁毎カンマ付加"));
  }

  void firstStartEdits_data() {
    QTest::addColumn<ControlId>("id");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("limit");
    QTest::addColumn<bool>("inputMethod");
    // The columns are the text at first start, the most characters that can be typed, and whether
    // an input method is on. The prefix and suffix take free text and so have it, with the larger
    // limit of 32; the other boxes start with a number.
    QTest::newRow("Edit1 mark scale") << ControlId::Edit1 << "1" << 16 << false;
    QTest::newRow("Edit2 prefix") << ControlId::Edit2 << "" << 32 << true;
    QTest::newRow("Edit3 suffix") << ControlId::Edit3 << "" << 32 << true;
    QTest::newRow("Edit4 text gap") << ControlId::Edit4 << "0.5" << 16 << false;
    QTest::newRow("Edit7 arrow length") << ControlId::Edit7 << "3" << 8 << false;
    QTest::newRow("Edit8 arrow angle") << ControlId::Edit8 << "15" << 8 << false;
    QTest::newRow("Edit5 extension offset") << ControlId::Edit5 << "2" << 16 << false;
    QTest::newRow("Edit6 overshoot") << ControlId::Edit6 << "2" << 16 << false;
    QTest::newRow("Edit9 reverse overshoot") << ControlId::Edit9 << "2" << 16 << false;
  }

  void firstStartEdits() {
    QFETCH(ControlId, id);
    QFETCH(QString, text);
    QFETCH(int, limit);
    QFETCH(bool, inputMethod);
    DialogSession s(Folder());
    s.Start();
    auto* edit = s.Get<QLineEdit>(id);
    QCOMPARE(edit->text(), text);
    QCOMPARE(edit->maxLength(), limit);
    QCOMPARE(edit->testAttribute(Qt::WA_InputMethodEnabled), inputMethod);
  }

  void placesWithinPanels_data() {
    QTest::addColumn<ControlId>("id");
    QTest::addColumn<QRect>("place");  // within the window's client area
    // The two panels fill the window without a gap: Panel1 ends at 366, where Panel2 begins, and
    // 366 + 41 is the window's height of 407.
    QTest::newRow("Panel1") << ControlId::Panel1 << QRect(0, 0, 509, 366);
    QTest::newRow("Panel2") << ControlId::Panel2 << QRect(0, 366, 509, 41);
    QTest::newRow("ComboBox1") << ControlId::ComboBox1 << QRect(48, 4, 81, 24);
    QTest::newRow("ComboBox3") << ControlId::ComboBox3 << QRect(136, 28, 169, 24);
    QTest::newRow("Edit7") << ControlId::Edit7 << QRect(48, 64, 33, 24);
    QTest::newRow("Edit9") << ControlId::Edit9 << QRect(200, 324, 57, 24);
    QTest::newRow("CheckBox4") << ControlId::CheckBox4 << QRect(384, 232, 105, 17);
    QTest::newRow("RadioGroup2") << ControlId::RadioGroup2 << QRect(160, 184, 145, 41);
    QTest::newRow("Memo1") << ControlId::Memo1 << QRect(312, 0, 193, 225);
    QTest::newRow("Button1") << ControlId::Button1 << QRect(4, 370, 85, 35);
    QTest::newRow("Button2") << ControlId::Button2 << QRect(100, 370, 130, 35);
  }

  void placesWithinPanels() {
    QFETCH(ControlId, id);
    QFETCH(QRect, place);
    DialogSession s(Folder());
    s.Start();
    QWidget* widget = s.window.Widget(id);
    // A widget's own pos() counts from its parent. mapTo adds the offsets of the parents up to the
    // window, so that widgets inside a panel compare with the table's window coordinates.
    const QRect actual(widget->mapTo(&s.window, QPoint(0, 0)), widget->size());
    QCOMPARE(actual, place);
  }

  // At a display scale (QT_SCALE_FACTOR; the suite runs at 1.5 on an X server
  // too), the window keeps the table's layout in its own pixels and is drawn
  // at the scale's resolution, not stretched.
  void layoutScalesWithTheScreen() {
    DialogSession s(Folder());
    s.Start();
    // Without the variable the expected scale is 1.
    const qreal scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
    QCOMPARE(s.window.windowHandle()->devicePixelRatio(), scale);
    QCOMPARE(s.window.size(), QSize(509, 407));
    const QPixmap drawn = s.window.grab();
    QCOMPARE(drawn.devicePixelRatio(), scale);
    // The scaled size need not be a whole number: at 1.5 the width is 763.5 and the height 610.5,
    // hence the tolerance of one pixel for rounding.
    QVERIFY(qAbs(drawn.width() - 509 * scale) <= 1);
    QVERIFY(qAbs(drawn.height() - 407 * scale) <= 1);
  }

  // No text is wider than the room its widget has, measured in the widget's
  // own font: every label, check box, radio button, button, list item and
  // group caption.
  void textsFitTheirControls() {
    // The exchange file supplies the text types listed in ComboBox3, so the items measured there
    // are the sample's and not the model's defaults.
    WriteBytes(File("JWC_TEMP.TXT"), ReadBytes(QStringLiteral(KESMO_SAMPLES_DIR "/default.txt")));
    DialogSession s(Folder());
    s.Start();
    int measured = 0;
    // Measures one text against its room. The & of a mnemonic is not drawn and must not count. A
    // failed QVERIFY2 returns from this lambda only, so the loops go on, and measured counts just
    // the texts that fit.
    const auto fits = [&measured](const QWidget* w, QString text, qreal room) {
      text.remove(QLatin1Char('&'));
      const qreal width = QFontMetricsF(w->font()).horizontalAdvance(text);
      QVERIFY2(width <= room,
               qPrintable(QStringLiteral("%1: %2 > %3").arg(text).arg(width).arg(room)));
      ++measured;
    };
    const QStyle* style = s.window.style();
    for (const QCheckBox* box : s.window.findChildren<QCheckBox*>()) {
      // The mark and the gap after it take their width from the style in use, so they are asked
      // for rather than written as numbers; the rest of the box is left for the text.
      const int mark = style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box) +
                       style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, box);
      fits(box, box->text(), box->width() - mark);
    }
    for (const QRadioButton* button : s.window.findChildren<QRadioButton*>()) {
      const int mark = style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, button) +
                       style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, button);
      fits(button, button->text(), button->width() - mark);
    }
    for (const QPushButton* button : s.window.findChildren<QPushButton*>()) {
      fits(button, button->text(),
           button->width() - 2 * style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button));
    }
    for (const QComboBox* list : s.window.findChildren<QComboBox*>()) {
      QStyleOptionComboBox option;
      option.initFrom(list);
      // The edit field is what remains of the box beside its frame and arrow. Each item is
      // measured against it, not just the one shown, as the user may choose any of them.
      const QRect field =
          style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
      for (int k = 0; k < list->count(); ++k) fits(list, list->itemText(k), field.width());
    }
    // A group's caption is drawn 8 pixels in, with 2 pixels either side.
    for (ControlId id : {ControlId::RadioGroup1, ControlId::RadioGroup2}) {
      const QWidget* group = s.window.Widget(id);
      // The 12 is 8 for the indent and 2 for each side: RadioGroup2, 145 wide, has 133 pixels for
      // its caption.
      fits(group, ToQString(dialog::Control(id).caption), group->width() - 12);
    }
    // Labels take their text's width: they have to stay in their panel, clear
    // of every other control.
    QWidget* panel = s.window.Widget(ControlId::Panel1);
    // Direct children only, because geometry() counts from the parent: the labels and the controls
    // below can be compared as they stand when both lie directly in this panel.
    const QList<QLabel*> labels = panel->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    for (const QLabel* label : labels) {
      if (label->text().isEmpty()) continue;  // the status line
      fits(label, label->text(), label->contentsRect().width());
      QVERIFY2(panel->contentsRect().contains(label->geometry()), qPrintable(label->text()));
      for (const dialog::ControlSpec& row : dialog::Controls()) {
        const QWidget* other = s.window.Widget(row.id);
        // Passes over table rows that have no widget, the label itself if it has a row, and
        // widgets with another parent, whose coordinates start elsewhere.
        if (other == nullptr || other == label || other->parentWidget() != panel) continue;
        QVERIFY2(!label->geometry().intersects(other->geometry()), qPrintable(label->text()));
      }
    }
    QVERIFY(s.Get<QComboBox>(ControlId::ComboBox3)->count() > 0);
    // Keeps the loops above from passing because they found nothing. ComboBox1, 2, 4 and 5 alone
    // give 12 + 12 + 9 + 3 = 36 texts, so the other kinds have to be found as well.
    QVERIFY(measured > 60);
  }

  void labelsAndStatusLine() {
    DialogSession s(Folder());
    s.Start();
    QWidget* panel = s.window.Widget(ControlId::Panel1);
    QLabel* gothic = nullptr;
    QLabel* unitLabel = nullptr;
    for (QLabel* label : panel->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
      if (label->text() == QStringLiteral("（線矢印）")) gothic = label;
      // Matched by height as well as text, so that another label with the same unit text is not
      // taken for this one.
      if (label->text() == QStringLiteral("図寸mm") && label->y() == 328) unitLabel = label;
    }
    QVERIFY(gothic != nullptr);
    QCOMPARE(gothic->pos(), QPoint(8, 52));
    QCOMPARE(gothic->font().pixelSize(), 11);
    // The table's Gothic face where installed, otherwise the face that stands in for it.
    const QStringList gothicFaces{QStringLiteral("ＭＳ ゴシック"), QStringLiteral("MS Gothic"),
                                  QStringLiteral("IPAGothic"),
                                  QStringLiteral("Noto Sans Mono CJK JP")};
    QVERIFY(gothicFaces.contains(gothic->font().families().front()));
    QVERIFY(unitLabel != nullptr);
    QCOMPARE(unitLabel->x(), 264);

    // The status line spans the panel's inside along its bottom edge, centred.
    auto* status = s.Get<QLabel>(ControlId::LabelM);
    QCOMPARE(status->geometry().bottom(), panel->contentsRect().bottom());
    QCOMPARE(status->width(), panel->contentsRect().width());
    QVERIFY(status->alignment().testFlag(Qt::AlignHCenter));
    s.window.SetStatus(u"作図中");
    QCOMPARE(status->text(), QStringLiteral("作図中"));
  }

  // Each font of the table names one installed face, the one Qt then draws
  // with: a missing face first in the list would make every text look for
  // fallback faces at start.
  void fontsNameOneInstalledFace() {
    // The window's font comes from the table; the Gothic one is written out here, with the 11
    // pixels that labelsAndStatusLine finds on its label.
    const dialog::FontSpec tableFonts[] = {dialog::Window().font, {u"ＭＳ ゴシック", 11, true}};
    const QStringList installed = QFontDatabase::families();
    for (const dialog::FontSpec& wanted : tableFonts) {
      const QFont font = DialogFont(wanted);
      QCOMPARE(font.families().size(), 1);
      QVERIFY2(installed.contains(font.families().front(), Qt::CaseInsensitive),
               qPrintable(font.families().front()));
      // QFont repeats what was asked for, while QFontInfo names the face that was matched. Equal
      // names mean that no other face was put in its place.
      QCOMPARE(QFontInfo(font).family(), font.families().front());
      QCOMPARE(font.pixelSize(), wanted.pixelHeight);
    }
  }

  void tabChainFollowsTheDialogOrder() {
    DialogSession s(Folder());
    s.Start();
    // A radio group takes the focus through one of its buttons, so that button is the expected
    // stop and not the group's own widget.
    auto focusOf = [&s](ControlId id) -> QWidget* {
      if (RadioGroupBox* group = Group(s, id)) return group->FocusButton();
      return s.window.Widget(id);
    };
    // ComboBox1 stands at both ends, so the last Tab has to wrap from Button2 to the start. Memo1
    // is absent: Tab must pass it by. A control added to the dialog needs its place in this list.
    const ControlId order[] = {
        ControlId::ComboBox1, ControlId::ComboBox2,   ControlId::ComboBox3,   ControlId::Edit1,
        ControlId::Edit2,     ControlId::Edit3,       ControlId::Edit4,       ControlId::ComboBox4,
        ControlId::Edit7,     ControlId::Edit8,       ControlId::CheckBox1,   ControlId::CheckBox2,
        ControlId::ComboBox5, ControlId::RadioGroup1, ControlId::RadioGroup2, ControlId::CheckBox3,
        ControlId::CheckBox4, ControlId::Edit5,       ControlId::Edit6,       ControlId::Edit9,
        ControlId::Button1,   ControlId::Button2,     ControlId::ComboBox1,
    };
    QCOMPARE(QApplication::focusWidget(), focusOf(order[0]));
    for (std::size_t i = 1; i < std::size(order); ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QCOMPARE(QApplication::focusWidget(), focusOf(order[i]));
    }
  }

  void lengthLimitRestrictsTypingOnly() {
    // A stored mark scale longer than its 16-character limit is shown whole.
    const QString stored = QStringLiteral("1.00000000000000000001");
    // The mark scale is the eighth line of the settings, after the position and the indexes of the
    // five lists.
    WriteBytes(File("Quelt.dat"), CrLfFile({"50", "50", "0", "0", "0", "3", "2", stored}));
    DialogSession s(Folder());
    s.Start();
    auto* edit = s.Get<QLineEdit>(ControlId::Edit1);
    QCOMPARE(edit->text(), stored);
    edit->setFocus();
    // Puts the cursor at the end without a selection. With the text selected, the typed digit
    // would replace it and the limit would not be tried.
    edit->end(false);
    // The text is already over its limit, so a further digit is refused, while Backspace still
    // takes one character off.
    QTest::keyClick(edit, Qt::Key_5);
    QCOMPARE(edit->text(), stored);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->text(), stored.chopped(1));

    auto* length = s.Get<QLineEdit>(ControlId::Edit7);
    length->setFocus();
    length->selectAll();
    // Twelve digits are typed over the selected text and the limit of 8 keeps the first eight.
    QTest::keyClicks(length, QStringLiteral("123456789012"));
    QCOMPARE(length->text(), QStringLiteral("12345678"));
  }

  void failedCheckReportsAndFocuses_data() {
    // Each row spoils one control: an edit box through text, a list or radio group through index,
    // where -1 means nothing chosen. The column that does not apply is ignored. The numbers lie at
    // or just past a bound: 1000.01 for a length up to 1000, 180 for the angle, -0.1 for a
    // distance that may not be negative.
    QTest::addColumn<ControlId>("control");
    QTest::addColumn<QString>("text");  // for an edit box
    QTest::addColumn<int>("index");     // for a list or radio group
    QTest::addColumn<QString>("message");
    QTest::newRow("no text style")
        << ControlId::ComboBox3 << "" << -1 << QStringLiteral("寸法値の文字種類を指定して下さい");
    QTest::newRow("no start marker")
        << ControlId::ComboBox1 << "" << -1 << QStringLiteral("始点側の端点・矢印を指定して下さい");
    QTest::newRow("letters as scale") << ControlId::Edit1 << "abc" << 0
                                      << QStringLiteral("端点（点マーカ）の倍率を指定して下さい");
    QTest::newRow("arrow above 1000")
        << ControlId::Edit7 << "1000.01" << 0 << QStringLiteral("矢印の長さを入力して下さい");
    QTest::newRow("arrow angle 180")
        << ControlId::Edit8 << "180" << 0 << QStringLiteral("矢印の角度を入力して下さい");
    QTest::newRow("no unit") << ControlId::RadioGroup2 << "" << -1
                             << QStringLiteral("寸法値の単位をmmかｍか指定して下さい");
    QTest::newRow("negative overshoot")
        << ControlId::Edit9 << "-0.1" << 0
        << QStringLiteral("逆矢印の寸法はみだし距離　を入力して下さい");
  }

  void failedCheckReportsAndFocuses() {
    QFETCH(ControlId, control);
    QFETCH(QString, text);
    QFETCH(int, index);
    QFETCH(QString, message);
    WriteBytes(File("JWC_TEMP.TXT"), SampleExchangeFile());
    DialogSession s(Folder());
    s.Start();
    // ComboBox3 starts without a choice, which is a failed check of its own. It is filled in for
    // the other rows so that the message comes from the control under test.
    if (control != ControlId::ComboBox3) s.window.SetItemIndex(ControlId::ComboBox3, 1);
    // Get() gives null when the widget is of another class, which tells an edit box from a list or
    // group.
    if (s.Get<QLineEdit>(control) != nullptr) {
      s.window.SetText(control, ToU16(text));
    } else {
      s.window.SetItemIndex(control, index);
    }
    // The focus starts on a box that no row uses, so finding it on the failed control afterwards
    // shows that the dialog moved it there.
    s.window.SetFocus(ControlId::Edit2);

    MessageCatcher catcher;
    QTest::mouseClick(s.Get<QPushButton>(ControlId::Button1), Qt::LeftButton);
    QCOMPARE(catcher.seen.size(), std::size_t{1});
    QCOMPARE(catcher.seen[0].title, kTitle);
    QCOMPARE(catcher.seen[0].text, message);
    QCOMPARE(catcher.seen[0].buttonCount, 1);

    QWidget* expected = s.window.Widget(control);
    if (RadioGroupBox* group = Group(s, control)) expected = group->FocusButton();
    // Asks the window for its own focus child, which does not depend on the window being active
    // again after the box has closed.
    QCOMPARE(s.window.focusWidget(), expected);
    QVERIFY(s.window.isVisible());
    QVERIFY(s.Form().JG != nullptr);
    // A failed check must leave the folder alone: the exchange file keeps its bytes and no
    // settings file appears.
    QCOMPARE(ReadBytes(File("JWC_TEMP.TXT")), SampleExchangeFile());
    QVERIFY(!QFile::exists(File("Quelt.dat")));
  }

  void okWritesTheExchangeAndSettingsFiles() {
    WriteBytes(File("JWC_TEMP.TXT"), SampleExchangeFile());
    DialogSession s(Folder());
    s.Start();
    // The position at the time of OK is what gets saved, as the first two lines of the settings
    // below.
    s.window.move(120, 80);
    // The index chosen here is saved as the fifth settings line, after the position and the two
    // arrow lists.
    s.window.SetItemIndex(ControlId::ComboBox3, 1);
    s.window.SetFocus(ControlId::Edit4);  // Enter in an edit box presses the default button

    MessageCatcher catcher;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // the default button
    QCOMPARE(catcher.seen.size(), std::size_t{0});
    QVERIFY(!s.window.isVisible());
    QVERIFY(s.Form().JG == nullptr);

    const QByteArray commands = ReadBytes(File("JWC_TEMP.TXT"));
    // The result goes into the file that held the input, so it has to differ from the sample that
    // was written there.
    QVERIFY(commands != SampleExchangeFile());
    QVERIFY(commands.startsWith(kBom));
    QVERIFY(commands.endsWith("\r\n"));
    QVERIFY(CrLfLines(commands).size() > 3);

    // The defaults with text style 1 at 120, 80; then the model's layer group,
    // its scale, the axis angle and indicated points 1 to 3.
    QCOMPARE(ReadBytes(File("Quelt.dat")),
             CrLfFile({"120", "80", "0", "0",  "1", "3",   "2", "1",  "",  "",  "0.5",
                       "2",   "2",  "3", "15", "2", "0",   "0", "0",  "0", "0", "0",
                       "0",   "1",  "0", "0",  "0", "100", "0", "50", "20"}));
  }

  // Without an exchange file the points all stay at 0, 0, as the six zeros that end the settings
  // show, so the dimension has no length. OK then reports this and closes the window, saving the
  // entries but writing no exchange file.
  void zeroLengthRunStillSavesSettings() {
    DialogSession s(Folder());
    s.Start();
    s.window.move(120, 80);
    s.window.SetItemIndex(ControlId::ComboBox3, 1);

    MessageCatcher catcher;
    // A mnemonic presses its button the way a click does, after a short animation.
    QTest::keyClick(s.window.windowHandle(), Qt::Key_Y, Qt::AltModifier);
    // Runs the event loop until the box has been seen, since the button is not yet pressed when
    // keyClick returns.
    QTRY_COMPARE(catcher.seen.size(), std::size_t{1});
    QCOMPARE(catcher.seen[0].title, kTitle);
    QCOMPARE(catcher.seen[0].text, QStringLiteral("寸法が「0」になりますので作図出来ません"));
    QVERIFY(!s.window.isVisible());
    QVERIFY(!QFile::exists(File("JWC_TEMP.TXT")));
    QCOMPARE(ReadBytes(File("Quelt.dat")),
             CrLfFile({"120", "80", "0", "0",  "1", "3", "2", "1", "",  "",  "0.5",
                       "2",   "2",  "3", "15", "2", "0", "0", "0", "0", "0", "0",
                       "0",   "1",  "0", "0",  "0", "0", "0", "0", "0"}));
  }

  void cancelWritesNothing_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel button") << "button";
    QTest::newRow("Escape") << "escape";
    QTest::newRow("Alt+N") << "alt-n";
    QTest::newRow("close box") << "close-box";
  }

  void cancelWritesNothing() {
    QFETCH(QString, how);
    // Just a position: a save on the way out would add the remaining lines and show up in the byte
    // comparison at the end.
    const QByteArray settings = CrLfFile({"60", "70"});
    WriteBytes(File("JWC_TEMP.TXT"), SampleExchangeFile());
    WriteBytes(File("Quelt.dat"), settings);
    DialogSession s(Folder());
    s.Start();
    QCOMPARE(s.window.pos(), QPoint(60, 70));
    // With a text type chosen, the entries differ from the stored ones and nothing is left out, so
    // it is the cancelling, and not a failed check, that keeps the files unchanged.
    s.window.SetItemIndex(ControlId::ComboBox3, 1);
    s.window.SetText(ControlId::Edit1, u"5");
    s.window.move(200, 150);

    MessageCatcher catcher;
    if (how == "button") {
      QTest::mouseClick(s.Get<QPushButton>(ControlId::Button2), Qt::LeftButton);
    } else if (how == "escape") {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    } else if (how == "alt-n") {
      QTest::keyClick(s.window.windowHandle(), Qt::Key_N, Qt::AltModifier);
    } else {
      // Closing the native window goes through the window's close event, as its close box does.
      s.window.windowHandle()->close();
    }
    // Waits because Alt+N presses the button after a short animation; the other ways pass through
    // the same wait.
    QTRY_VERIFY(!s.window.isVisible());
    QVERIFY(s.Form().JG == nullptr);
    QVERIFY(!s.Form().OKflag);
    QCOMPARE(catcher.seen.size(), std::size_t{0});
    QCOMPARE(ReadBytes(File("JWC_TEMP.TXT")), SampleExchangeFile());
    QCOMPARE(ReadBytes(File("Quelt.dat")), settings);
  }

  // A stored position counts only when the caption can be grabbed on some screen;
  // otherwise the window opens at 50, 50.
  void restoredPositionKeepsTheCaptionReachable_data() {
    QTest::addColumn<QByteArray>("left");
    QTest::addColumn<QByteArray>("top");
    QTest::addColumn<bool>("kept");
    // The rows are worked out from the screen of the machine that runs the test, so they hold at
    // any resolution.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // right() is the last pixel inside the screen, so right() + 1 is its edge. On a screen from 0
    // to 1279 this gives 1276, which leaves 4 columns of the window visible; the next line does
    // the same for the rows.
    const QByteArray right = QByteArray::number(screen.right() + 1 - 4);
    const QByteArray bottom = QByteArray::number(screen.bottom() + 1 - 4);
    QTest::newRow("inside") << QByteArray("130") << QByteArray("90") << true;
    QTest::newRow("a corner of 4 x 4 pixels") << right << bottom << false;
    // These values reach the ends of a 32-bit int: 2147483647 plus the window's width of 509 no
    // longer fits one, so the check of the position is tried where plain int sums run out.
    QTest::newRow("largest integers")
        << QByteArray("2147483647") << QByteArray("2147483647") << false;
    QTest::newRow("smallest integers")
        << QByteArray("-2147483648") << QByteArray("-2147483648") << false;
  }

  void restoredPositionKeepsTheCaptionReachable() {
    QFETCH(QByteArray, left);
    QFETCH(QByteArray, top);
    QFETCH(bool, kept);
    WriteBytes(File("JWC_TEMP.TXT"), SampleExchangeFile());
    WriteBytes(File("Quelt.dat"), kBom + left + "\r\n" + top + "\r\n");
    DialogSession s(Folder());
    s.Start();
    const QPoint expected = kept ? QPoint(left.toInt(), top.toInt()) : QPoint(50, 50);
    QCOMPARE(s.window.pos(), expected);
  }

  void secondStartRestoresEntriesAndPosition() {
    WriteBytes(File("JWC_TEMP.TXT"), SampleExchangeFile());
    {
      // The first session ends with this block, so the second can know its entries only through
      // the files in the folder. The entries made here have to pass the checks, or OK would not
      // close the window and save them.
      DialogSession first(Folder());
      first.Start();
      first.window.move(130, 90);
      first.window.SetItemIndex(ControlId::ComboBox1, 11);
      first.window.SetItemIndex(ControlId::ComboBox3, 2);
      first.window.SetItemIndex(ControlId::ComboBox4, 5);
      // The two leading spaces belong to the prefix and must come back untrimmed.
      first.window.SetText(ControlId::Edit2, u"  約");
      // A negative text gap is accepted, unlike the negative overshoot in
      // failedCheckReportsAndFocuses.
      first.window.SetText(ControlId::Edit4, u"-1");
      QTest::mouseClick(first.Get<QCheckBox>(ControlId::CheckBox1), Qt::LeftButton);
      QRadioButton* metres = Group(first, ControlId::RadioGroup2)->Buttons()[1];
      // A click without a position goes to the widget's centre, which may lie to the right of the
      // circle and its short text.
      QTest::mouseClick(metres, Qt::LeftButton, {}, QPoint(6, metres->height() / 2));  // its circle
      QTest::mouseClick(first.Get<QPushButton>(ControlId::Button1), Qt::LeftButton);
      QVERIFY(!first.window.isVisible());
    }
    DialogSession second(Folder());
    second.Start();
    QCOMPARE(second.window.pos(), QPoint(130, 90));
    QCOMPARE(second.window.ItemIndex(ControlId::ComboBox1), 11);
    QCOMPARE(second.window.ItemIndex(ControlId::ComboBox3), 2);
    // Index 5 shows five decimals, as index 3 shows the 0.001 of the first start.
    QCOMPARE(second.Get<QComboBox>(ControlId::ComboBox4)->currentText(), QStringLiteral("0.00001"));
    QCOMPARE(second.Get<QLineEdit>(ControlId::Edit2)->text(), QStringLiteral("  約"));
    QCOMPARE(second.Get<QLineEdit>(ControlId::Edit4)->text(), QStringLiteral("-1"));
    QVERIFY(second.Get<QCheckBox>(ControlId::CheckBox1)->isChecked());
    // The neighbours that were not touched are checked too: a value saved or read one line off
    // would turn up in one of them.
    QVERIFY(!second.Get<QCheckBox>(ControlId::CheckBox2)->isChecked());
    QCOMPARE(Group(second, ControlId::RadioGroup2)->ItemIndex(), 1);
    QCOMPARE(Group(second, ControlId::RadioGroup1)->ItemIndex(), 0);
  }
};

// Makes the QApplication the widgets need and runs the private slots as tests. The moc file is
// included after it because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(DialogWindowTest)
#include "DialogWindowTest.moc"
