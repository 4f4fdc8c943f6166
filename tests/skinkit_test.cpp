// The skinning kit: reading skins, refusing bad bytes, and dressing a window in a skin.
#include <gtest/gtest.h>
#include <QApplication>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QMainWindow>
#include <QPalette>
#include <QPushButton>
#include <QTreeWidget>

#include <climits>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "platform/skinkit/control_kind.h"
#include "platform/skinkit/kit_attach_skin.h"
#include "platform/skinkit/skin_parser.h"
#include "platform/skinkit/skin_style.h"
#include "skin/carried_files.h"

namespace platform::skinkit {
namespace {

using Bytes = std::vector<uint8_t>;

// A record's tag is the setting's enum value plus one, so valid tags run from 1 to setting_count;
// the malformed cases below use 0 and setting_count + 1 as the tags just outside that range.
uint8_t tag(Setting s) { return static_cast<uint8_t>(static_cast<int>(s) + 1); }

// Sets the length and the checksum of a skin's header to fit its bytes.
Bytes fitted(Bytes skin) {
  // The length is stored low byte first in two bytes and counts the header too: the small skin's
  // 18 bytes give 18 and 0.
  skin[6] = static_cast<uint8_t>(skin.size());
  skin[7] = static_cast<uint8_t>(skin.size() >> 8);
  // The checksum covers only the bytes after the header, so a changed magic, version or count
  // leaves it as it was, while a change to a record does not.
  const uint32_t crc = skin_checksum(std::span(skin).subspan(skin_header_size));
  for (int i = 0; i < 4; ++i) skin[8 + i] = static_cast<uint8_t>(crc >> (8 * i));
  return skin;
}

// A version 1 skin holding `count` records written out in `records`.
Bytes skin_of(const Bytes& records, uint8_t count) {
  // Byte 4 is the version and byte 5 the record count. The zeros after them are places for the
  // length (6 and 7) and the checksum (8 to 11), which fitted can fill only once the records are
  // in. The count is taken as given, so a caller can make it disagree with the records.
  Bytes skin = {'M', 'S', 'K', 'N', 1, count, 0, 0, 0, 0, 0, 0};
  skin.insert(skin.end(), records.begin(), records.end());
  return fitted(skin);
}

// A small skin: the button's face and the general font size.
const Bytes small_records = {tag(Setting::button_background), 0x11, 0x22, 0x33,
                             tag(Setting::font_size),         14};
// Comes to 18 bytes: the 12 of the header, a colour record of a tag and three bytes, and a size
// record of a tag and one byte.
Bytes small_skin() { return skin_of(small_records, 2); }

// The span points into the view's own characters, so it is good only as long as they are.
std::span<const uint8_t> bytes_of(std::string_view skin) {
  return {reinterpret_cast<const uint8_t*>(skin.data()), skin.size()};
}

TEST(ParseSkin, ReadsTheSettingsItHoldsAndLeavesTheRestOut) {
  // The bytes are a temporary that is gone after this statement, so the parsed skin has to hold
  // values of its own for the checks that follow.
  const auto skin = parse_skin(small_skin());
  ASSERT_TRUE(skin);
  EXPECT_EQ(skin->colour(Setting::button_background), (Colour{0x11, 0x22, 0x33}));
  EXPECT_EQ(skin->size(Setting::font_size), 14);
  EXPECT_FALSE(skin->colour(Setting::window_background));
  EXPECT_FALSE(skin->size(Setting::button_radius));
  // A bare header with a count of 0 is a valid skin that sets nothing, not an error.
  EXPECT_TRUE(parse_skin(skin_of({}, 0)));
}

TEST(ParseSkin, ReadsEveryCarriedSkinAndNoTwoAreAlike) {
  const auto skins = monitor::carried_skins();
  ASSERT_EQ(skins.size(), 33u);
  std::vector<Skin> values;
  for (std::size_t n = 0; n < skins.size(); ++n) {
    const auto skin = parse_skin(bytes_of(skins[n]));
    // A fatal check, because the lines after it dereference the result.
    ASSERT_TRUE(skin) << "skin " << n + 1;
    // Compares each skin with those before it, which covers every pair once: 528 comparisons for
    // 33 skins. The message counts from 1, so index 12 is reported as skin 13.
    for (const Skin& other : values) EXPECT_NE(*skin, other) << "skin " << n + 1;
    values.push_back(*skin);
  }
}

// The program's skin keeps the window definition's black lists with green and red figures,
// and leaves the chart the colours the window definition gives it.
TEST(ParseSkin, SkinThirteenSuitsTheMarketMonitor) {
  const auto skin = parse_skin(bytes_of(monitor::carried_skins()[12]));
  ASSERT_TRUE(skin);
  EXPECT_EQ(skin->colour(Setting::report_background), (Colour{0, 0, 0}));
  EXPECT_EQ(skin->colour(Setting::report_text), (Colour{0, 255, 0}));
  EXPECT_EQ(skin->colour(Setting::list_box_background), (Colour{0, 0, 0}));
  EXPECT_EQ(skin->colour(Setting::list_box_text), (Colour{255, 0, 0}));
  EXPECT_EQ(skin->colour(Setting::label_text), (Colour{255, 0, 0}));
  // These settings have to be absent, not merely equal to some default: a skin that gave one, even
  // in the same colour, would fail here.
  for (Setting s :
       {Setting::chart_background, Setting::chart_plot, Setting::chart_axis, Setting::chart_grid,
        Setting::chart_curve, Setting::chart_point, Setting::chart_text}) {
    EXPECT_FALSE(skin->colour(s)) << static_cast<int>(s);
  }
  EXPECT_TRUE(skin->colour(Setting::chart_frame));
}

TEST(ParseSkin, RefusesEveryTruncation) {
  const Bytes whole = small_skin();
  // Tries the lengths 0 to 17. Up to 11 the header itself is cut; from 12 on it is whole but still
  // announces 18 bytes, since the prefixes are not fitted again.
  for (std::size_t n = 0; n < whole.size(); ++n) {
    EXPECT_FALSE(parse_skin(std::span(whole).first(n))) << n << " bytes";
  }
}

TEST(ParseSkin, RefusesMalformedBytes) {
  // Changes one byte and leaves the length and checksum alone. Cases wrapped in fitted have those
  // two put right, so that a bad length or checksum cannot be what refuses them; the bare ones are
  // there to break one of the two.
  auto changed = [](std::size_t at, uint8_t value) {
    Bytes skin = small_skin();
    skin[at] = value;
    return skin;
  };
  Bytes padded = small_skin();
  padded.resize(skin_most_bytes + 1);
  // The small skin holds two records, so a count of 3 asks for one too many and a count of 1
  // leaves the font size record over. Byte 13 is the first colour byte, 0x11, altered without a
  // new checksum. Cases built with skin_of have a fitting header and are wrong only in their
  // records.
  const struct {
    const char* what;
    Bytes skin;
  } cases[] = {
      {"another magic", fitted(changed(0, 'X'))},
      {"another version", fitted(changed(4, 2))},
      {"a length one short", changed(6, static_cast<uint8_t>(small_skin().size() - 1))},
      {"a wrong checksum", changed(8, small_skin()[8] ^ 1)},
      {"a changed byte", changed(13, 0x99)},
      {"more records than held", fitted(changed(5, 3))},
      {"bytes after the records", fitted(changed(5, 1))},
      {"tag 0", skin_of({0, 1, 2, 3}, 1)},
      {"a tag past the last", skin_of({static_cast<uint8_t>(setting_count + 1), 1, 2, 3}, 1)},
      {"a setting twice",
       skin_of({tag(Setting::window_text), 1, 2, 3, tag(Setting::window_text), 4, 5, 6}, 2)},
      {"a font too small", skin_of({tag(Setting::font_size), 7}, 1)},
      {"a font too large", skin_of({tag(Setting::font_size), 25}, 1)},
      {"a border too wide", skin_of({tag(Setting::button_border_width), 5}, 1)},
      {"a colour cut short", skin_of({tag(Setting::window_text), 1, 2}, 1)},
      {"oversized", fitted(padded)},
  };
  for (const auto& c : cases) EXPECT_FALSE(parse_skin(c.skin)) << c.what;
}

TEST(StyleSheet, WritesOnlyWhatTheSkinGives) {
  // A skin without settings must give no text at all, not rules with empty bodies.
  EXPECT_EQ(style_sheet(Skin{}), "");
  const std::string sheet = style_sheet(*parse_skin(small_skin()));
  // Compares the whole sheet, so any extra rule fails. The bytes 0x11, 0x22, 0x33 become #112233,
  // the padding comes with the button's rule though the skin does not name it, and the font size
  // of 14 leaves no trace in the sheet.
  EXPECT_EQ(sheet, "*[controlKind=\"button\"] { background-color: #112233; padding: 1px 2px; }\n");
}

TEST(StyleSheet, DressesEachKindOfControl) {
  // Searches for single rules, as this skin fills many more. The list's colours are those the
  // parse test reads as the report settings, and the list-box's those of the list box settings, so
  // the two kinds must not be swapped. The label's search text stops before the closing brace and
  // allows further declarations.
  const std::string sheet = style_sheet(*parse_skin(bytes_of(monitor::carried_skins()[12])));
  EXPECT_NE(sheet.find("*[controlKind=\"list\"] { background-color: #000000; color: #00ff00; }"),
            std::string::npos);
  EXPECT_NE(
      sheet.find("*[controlKind=\"list-box\"] { background-color: #000000; color: #ff0000; }"),
      std::string::npos);
  EXPECT_NE(sheet.find("*[controlKind=\"label\"] { color: #ff0000;"), std::string::npos);
  EXPECT_NE(sheet.find("*[controlKind=\"chart\"] { border: 1px solid #2a333d; }"),
            std::string::npos);
}

TEST(StyleSheet, GivesTheChartItsColoursAsProperties) {
  // Qt applies a qproperty- declaration by setting the widget's property of that name. Each colour
  // byte is written as two digits, so 1, 2, 3 gives #010203, and chart settings left out of the
  // skin add nothing to the rule.
  const Skin skin = *parse_skin(
      skin_of({tag(Setting::chart_plot), 1, 2, 3, tag(Setting::chart_curve), 0, 255, 255}, 2));
  EXPECT_EQ(style_sheet(skin),
            "*[controlKind=\"chart\"] { qproperty-plotColor: #010203; "
            "qproperty-curveColor: #00ffff; }\n");
}

TEST(StyleSheet, AZeroWidthMeansNoBorder) {
  // The colour is given along with the width of 0, so the test shows that the width decides. One
  // rule serves both list kinds.
  const Skin skin = *parse_skin(
      skin_of({tag(Setting::list_border), 1, 2, 3, tag(Setting::list_border_width), 0}, 2));
  EXPECT_NE(style_sheet(skin).find(
                "*[controlKind=\"list\"], *[controlKind=\"list-box\"] { border: none; }"),
            std::string::npos);
}

// A window with controls of the kinds the skins dress, marked as a window marks them, under Qt's
// offscreen platform.
class KitOnAWindow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // QApplication keeps a reference to argc and uses argv for as long as it lives, so these are
    // static rather than locals that end with this function.
    static int argc = 1;
    static char name[] = "skinkit_test";
    static char* argv[] = {name, nullptr};
    app_ = new QApplication(argc, argv);
  }
  static void TearDownTestSuite() {
    // Runs after the last test, when each test's window is already destroyed; widgets must not
    // outlive the application object.
    delete app_;
    app_ = nullptr;
  }

  // Takes the application's palette and font before any skin is attached, for the destructor to
  // put back. The controls are marked before the window is shown, because Qt does not look at
  // property selectors again by itself when a property changes later. The window owns the button
  // and the list as their parent.
  KitOnAWindow() : palette_(QApplication::palette()), font_(QApplication::font()) {
    window_.resize(951, 572);
    mark(&window_, control_kind::window);
    button_ = new QPushButton(QStringLiteral("获取最新交易"), &window_);
    mark(button_, control_kind::button);
    button_->setGeometry(336, 483, 80, 32);
    list_ = new QTreeWidget(&window_);
    mark(list_, control_kind::list);
    list_->setGeometry(440, 240, 312, 288);
    window_.show();
    QApplication::processEvents();
  }
  // The style sheet, palette and font belong to the one application the tests share. Without this
  // reset, a skin attached in one test would be the "ordinary" look measured in the next.
  ~KitOnAWindow() override {
    app_->setStyleSheet(QString());
    QApplication::setPalette(palette_);
    QApplication::setFont(font_);
  }

  static void mark(QWidget* widget, const char* kind) {
    widget->setProperty(control_kind_property, QString::fromLatin1(kind));
  }
  QColor button_face() {
    QApplication::processEvents();
    // The button is 80 by 32, so this pixel is halfway across and just below the top edge, in the
    // face and above the centred caption. Moving or resizing the button can put it on other
    // ground.
    return button_->grab().toImage().pixelColor(40, 5);
  }
  QColor list_ground() {
    QApplication::processEvents();
    // The viewport is the list's area without frame and header, and as the list has no items, this
    // pixel shows its background.
    return list_->viewport()->grab().toImage().pixelColor(150, 200);
  }

  static inline QApplication* app_ = nullptr;
  QPalette palette_;
  QFont font_;
  QMainWindow window_;
  QPushButton* button_ = nullptr;
  QTreeWidget* list_ = nullptr;
};

TEST_F(KitOnAWindow, SkinThirteenChangesTheLook) {
  // Measured before the call: the inequality checks below then show that the skin changed the
  // colours, and that they did not match already.
  const QColor ordinary_face = button_face();
  const QColor ordinary_ground = list_ground();
  const std::string_view skin = monitor::carried_skins()[12];
  EXPECT_EQ(kit_attach_skin(skin.data(), static_cast<int32_t>(skin.size()), "", 0, 0, 0), 1);
  EXPECT_NE(button_face(), ordinary_face);
  EXPECT_EQ(button_face(), QColor(0xf0, 0xb9, 0x0b));
  EXPECT_NE(list_ground(), ordinary_ground);
  EXPECT_EQ(list_ground(), QColor(0, 0, 0));
  EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor(0x0b, 0x0f, 0x14));
  EXPECT_EQ(QApplication::font().pixelSize(), 12);
}

TEST_F(KitOnAWindow, ARefusedSkinLeavesTheOrdinaryLook) {
  const QColor ordinary_face = button_face();
  const QColor ordinary_window = QApplication::palette().color(QPalette::Window);
  const std::string_view skin = monitor::carried_skins()[12];
  // One byte short, while its header still gives the full length.
  const Bytes broken = {skin.begin(), skin.end() - 1};
  const struct {
    const char* what;
    const void* bytes;
    int32_t length;
  } cases[] = {
      {"no skin", nullptr, 0},
      {"a null address with a length", nullptr, 194},
      {"a length of 0", skin.data(), 0},
      {"a negative length", skin.data(), -1},
      // Refused before a byte is read: the sanitizers would see any read past the skin.
      {"a length far past the bytes", skin.data(), INT32_MAX},
      {"a truncated skin", broken.data(), static_cast<int32_t>(broken.size())},
  };
  // All the refusals run on the same window and the look is checked once afterwards, so a trace
  // left by any of them would show.
  for (const auto& c : cases) {
    EXPECT_EQ(kit_attach_skin(c.bytes, c.length, "", 0, 0, 0), 0) << c.what;
  }
  EXPECT_EQ(app_->styleSheet(), QString());
  EXPECT_EQ(QApplication::palette().color(QPalette::Window), ordinary_window);
  EXPECT_EQ(button_face(), ordinary_face);
}

TEST_F(KitOnAWindow, RefusesACallFromAnotherThread) {
  const std::string_view skin = monitor::carried_skins()[12];
  // Starts at a value other than 0, so the 0 expected below must come from the call. The skin and
  // arguments are the ones accepted on the main thread, and join makes the result ready to read.
  int32_t result = -1;
  std::thread([&] {
    result = kit_attach_skin(skin.data(), static_cast<int32_t>(skin.size()), "", 0, 0, 0);
  }).join();
  EXPECT_EQ(result, 0);
  EXPECT_EQ(app_->styleSheet(), QString());
}

// The kit copies what it needs: bytes overwritten after the call change nothing.
TEST_F(KitOnAWindow, KeepsNothingOfTheBytesAfterTheCall) {
  const std::string_view carried = monitor::carried_skins()[12];
  auto bytes = std::make_unique<Bytes>(carried.begin(), carried.end());
  ASSERT_EQ(kit_attach_skin(bytes->data(), static_cast<int32_t>(bytes->size()), "", 0, 0, 0), 1);
  // Frees the bytes outright, so a kit that still pointed at them would read freed memory when the
  // next button is styled.
  bytes.reset();
  // Made after the call, so its colour must come from what the application kept. As a local it is
  // destroyed before the window and leaves its parent by itself, so it is not deleted twice.
  QPushButton later(QStringLiteral("获取最新交易"), &window_);
  mark(&later, control_kind::button);
  later.setGeometry(0, 0, 80, 32);
  later.show();
  QApplication::processEvents();
  EXPECT_EQ(later.grab().toImage().pixelColor(40, 5), QColor(0xf0, 0xb9, 0x0b));
}

}  // namespace
}  // namespace platform::skinkit
