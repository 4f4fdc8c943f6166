// The match collection, match and sub-match objects: "Count", "Item", "Value", "FirstIndex" and
// "SubMatches" read from what the search found.
#include "platform/com/regexp_matches.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "platform/com/object.h"

namespace platform::com {
namespace {

// What an index out of range, or not given as one number, comes to.
constexpr std::size_t kNoIndex = SIZE_MAX;

// An index given as another kind of number, rounded as COM turns a variant into an integer.
std::size_t rounded_index(const Variant& arg, std::size_t count) {
  double index = std::nearbyint(variant_number(arg));
  if (!(index >= 0 && index < static_cast<double>(count))) return kNoIndex;
  return static_cast<std::size_t>(index);
}

// The one index argument of an "Item" read. A plain index, not an optional one: this runs for
// every match read, and an optional comes back through memory here.
std::size_t item_index(const Arguments& args, std::size_t count) {
  if (args.size() != 1) return kNoIndex;
  const int32_t* whole = std::get_if<int32_t>(&args[0]);
  if (!whole) return rounded_index(args[0], count);
  if (*whole < 0 || static_cast<std::size_t>(*whole) >= count) return kNoIndex;
  return static_cast<std::size_t>(*whole);
}

using Shared = std::shared_ptr<const Found>;

class SubMatches : public Object {
 public:
  SubMatches(Shared found, std::size_t match) : found_(std::move(found)), match_(match) {}

  bool get(std::string_view name, const Arguments& args, Variant& result) override {
    std::size_t groups = found_->spans - 1;
    if (same_name(name, "Count") && args.empty()) {
      result = static_cast<int32_t>(groups);
      return true;
    }
    if (same_name(name, "Item")) {
      std::size_t index = item_index(args, groups);
      if (index == kNoIndex) return false;
      found_->put_text(match_, index + 1, result);
      return true;
    }
    return false;
  }

 private:
  Shared found_;
  std::size_t match_;
};

class Match : public Object {
 public:
  Match(Shared found, std::size_t match) : found_(std::move(found)), match_(match) {}

  bool get(std::string_view name, const Arguments& args, Variant& result) override {
    if (!args.empty()) return false;
    if (same_name(name, "Value")) {
      found_->put_text(match_, 0, result);
    } else if (same_name(name, "FirstIndex")) {
      result = static_cast<int32_t>(found_->span(match_, 0).first);
    } else if (same_name(name, "SubMatches")) {
      result = make_object<SubMatches>(found_, match_);
    } else {
      return false;
    }
    return true;
  }

 private:
  Shared found_;
  std::size_t match_;
};

class MatchCollection : public Object {
 public:
  explicit MatchCollection(Shared found) : found_(std::move(found)) {}

  bool get(std::string_view name, const Arguments& args, Variant& result) override {
    if (same_name(name, "Count") && args.empty()) {
      result = static_cast<int32_t>(found_->count);
      return true;
    }
    if (same_name(name, "Item")) {
      std::size_t index = item_index(args, found_->count);
      if (index == kNoIndex) return false;
      result = make_object<Match>(found_, index);
      return true;
    }
    return false;
  }

 private:
  Shared found_;
};

}  // namespace

ObjectRef make_match_collection(std::shared_ptr<const Found> found) {
  return make_object<MatchCollection>(std::move(found));
}

}  // namespace platform::com
