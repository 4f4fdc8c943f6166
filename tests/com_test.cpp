// The COM stand-in: apartments, object references, ProgIDs and variant conversions.
#include "platform/com/com.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "support/apartment_check.h"

namespace platform::com {
namespace {

using Apartment = testing_support::ApartmentTest;

// A repeated initialisation reports S_FALSE but still counts, so it needs its own CoUninitialize.
// The second thread starts from zero, which shows that the count is not shared between threads.
TEST_F(Apartment, CountsInitialisationsPerThread) {
  EXPECT_EQ(CoInitialize(nullptr), S_OK);
  EXPECT_EQ(CoInitialize(nullptr), S_FALSE);
  EXPECT_EQ(apartment_counts().initializations, 2);
  std::thread([] { EXPECT_EQ(apartment_counts().initializations, 0); }).join();
  CoUninitialize();
  CoUninitialize();
  EXPECT_EQ(apartment_counts().initializations, 0);
  CoUninitialize();  // a thread holding none is left alone
  EXPECT_EQ(apartment_counts().initializations, 0);
}

TEST_F(Apartment, MakesObjectsOnlyByKnownProgIdsOnAnInitialisedThread) {
  // The same ProgID works after CoInitialize, so it is the missing apartment that makes this call
  // fail.
  EXPECT_TRUE(is_empty(create_object("VBScript.RegExp")));
  CoInitialize(nullptr);
  EXPECT_FALSE(is_empty(create_object("VBScript.RegExp")));
  // ProgIDs match without regard to case.
  EXPECT_FALSE(is_empty(create_object("vbscript.regexp")));
  EXPECT_FALSE(is_empty(create_object("ScriptControl")));
  EXPECT_TRUE(is_empty(create_object("Scripting.FileSystemObject")));
  CoUninitialize();
}

TEST_F(Apartment, ReferencesAreCountedAndTheLastReleaseFreesTheObject) {
  CoInitialize(nullptr);
  // Counts are compared with this starting value, so the test does not assume that no other object
  // is alive.
  int32_t base = apartment_counts().live_objects;
  ObjectRef first = create_object("VBScript.RegExp");
  // Copying adds a reference, not an object, so the live count rises by one for the pair.
  ObjectRef second = first;
  EXPECT_EQ(apartment_counts().live_objects, base + 1);
  release(first);
  EXPECT_TRUE(is_empty(first));
  // Setting a property through the second reference shows that releasing the first did not free
  // the object.
  EXPECT_TRUE(put(second, "Pattern", std::string("a")));
  release(second);
  EXPECT_EQ(apartment_counts().live_objects, base);
  CoUninitialize();
}

// Runs on a thread of its own, whose initialisation count starts at zero. The inner CoUninitialize
// only takes the count from 2 to 1, so nothing is recorded; the outer one reaches 0 while kept
// still holds its object.
TEST(ApartmentCounts, AnObjectAliveAtTheLastUninitialiseIsCounted) {
  std::thread([] {
    CoInitialize(nullptr);
    ObjectRef kept = create_object("ScriptControl");
    CoInitialize(nullptr);
    CoUninitialize();
    EXPECT_EQ(apartment_counts().objects_outliving_apartment, 0);
    CoUninitialize();
    EXPECT_EQ(apartment_counts().objects_outliving_apartment, 1);
  }).join();
}

// Each operation has a harmless result for an empty reference: empty text, zero, false, an empty
// reference or an empty variant.
TEST_F(Apartment, OperationsOnAnEmptyReferenceGiveEmptyValues) {
  ObjectRef none;
  EXPECT_EQ(get_text(none, "Pattern"), "");
  EXPECT_EQ(get_number(none, "Count"), 0);
  EXPECT_TRUE(is_empty(get_object(none, "Item", {0})));
  EXPECT_FALSE(put(none, "Pattern", std::string("a")));
  EXPECT_FALSE(call(none, "Execute", {std::string("a")}));
  EXPECT_TRUE(std::holds_alternative<std::monostate>(call_variant(none, "Run")));
}

// Setting or calling an unknown member returns false, while reading one gives an empty text.
TEST_F(Apartment, UnknownMembersAreRefused) {
  CoInitialize(nullptr);
  ObjectRef regexp = create_object("VBScript.RegExp");
  EXPECT_FALSE(put(regexp, "NoSuchProperty", true));
  EXPECT_FALSE(call(regexp, "NoSuchMethod"));
  EXPECT_EQ(get_text(regexp, "NoSuchProperty"), "");
  release(regexp);
  CoUninitialize();
}

TEST(VariantText, GivesEachKindAsText) {
  EXPECT_EQ(variant_text(Variant()), "");
  // True is -1, as in Visual Basic, and variant_number below follows the same rule.
  EXPECT_EQ(variant_text(true), "-1");
  EXPECT_EQ(variant_text(false), "0");
  EXPECT_EQ(variant_text(int32_t{-42}), "-42");
  EXPECT_EQ(variant_text(0.25), "0.25");
  EXPECT_EQ(variant_text(0.1234567890123456), "0.1234567890123456");
  // Small numbers are written out in full, without an exponent.
  EXPECT_EQ(variant_text(1e-7), "0.0000001");
  EXPECT_EQ(variant_text(std::string("\xD6\xD0")), "\xD6\xD0");
  EXPECT_EQ(variant_text(ObjectRef()), "");
}

TEST(VariantNumberAndFlag, ConvertEachKind) {
  EXPECT_EQ(variant_number(Variant()), 0);
  EXPECT_EQ(variant_number(true), -1);
  // The leading number is used and the trailing x ignored.
  EXPECT_EQ(variant_number(std::string("12.5x")), 12.5);
  EXPECT_TRUE(variant_flag(std::string("True")));
  EXPECT_TRUE(variant_flag(int32_t{3}));
  EXPECT_FALSE(variant_flag(std::string("no")));
  EXPECT_FALSE(variant_flag(0.0));
  Variant v = std::string("x");
  // Releasing a variant empties it even when it holds plain text and no object.
  release(v);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(v));
}

}  // namespace
}  // namespace platform::com
