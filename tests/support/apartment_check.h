// A fixture for COM tests: every test must leave its thread's COM initialisations balanced and
// release every object before the CoUninitialize that ends the thread's last initialisation.
#pragma once

#include <gtest/gtest.h>

#include "platform/com/com.h"

namespace testing_support {

class ApartmentTest : public testing::Test {
 protected:
  void SetUp() override { before_ = platform::com::apartment_counts(); }

  void TearDown() override {
    platform::com::ApartmentCounts after = platform::com::apartment_counts();
    EXPECT_EQ(after.initializations, before_.initializations) << "unbalanced CoInitialize";
    EXPECT_EQ(after.live_objects, before_.live_objects) << "objects left alive";
    EXPECT_EQ(after.objects_outliving_apartment, before_.objects_outliving_apartment)
        << "objects alive at the CoUninitialize that ended their apartment";
  }

 private:
  platform::com::ApartmentCounts before_;
};

}  // namespace testing_support
