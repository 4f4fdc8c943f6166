// RegexMatcher over the "VBScript.RegExp" object.
#include "text/regex_matcher.h"

#include <span>
#include <utility>

#include "platform/corelib/text_ops.h"
#include "text/com_session.h"

namespace monitor {
namespace com = platform::com;
namespace corelib = platform::corelib;

RegexMatcher::RegexMatcher() { com_initialize(); }

RegexMatcher::RegexMatcher(const RegexMatcher& source)
    : regexp_object(source.regexp_object),
      match_collection(source.match_collection),
      searched_text(source.searched_text) {
  // The destructor ends one initialisation, so a copy must hold one too.
  com_initialize();
}

RegexMatcher::~RegexMatcher() {
  com::release(regexp_object);
  searched_text.clear();
  com::release(match_collection);
  com_uninitialize();
}

bool RegexMatcher::search(const Text& pattern, const Text& text, bool case_sensitive,
                          bool multiline, bool global) {
  bool ignore_case = !case_sensitive;
  com::release(regexp_object);
  regexp_object = com::create_object("VBScript.RegExp");
  com::put(regexp_object, "IgnoreCase", ignore_case);
  com::put(regexp_object, "Multiline", multiline);
  com::put(regexp_object, "Singleline", true);
  com::put(regexp_object, "Global", global);
  com::put(regexp_object, "Pattern", pattern);
  // The copy of the text that the matcher keeps is lent to "Execute" first.
  com::Variant subject = text;
  com::ObjectRef collection = com::call_object(
      regexp_object, "Execute", com::Arguments(std::span<const com::Variant>(&subject, 1)));
  com::release(match_collection);
  match_collection = std::move(collection);
  searched_text = std::move(std::get<std::string>(subject));
  return !com::is_empty(match_collection);
}

void RegexMatcher::do_nothing() {}

Text RegexMatcher::get_pattern() const {
  if (com::is_empty(regexp_object)) return "";
  return com::get_text(regexp_object, "Pattern");
}

Text RegexMatcher::replace_all(const Text& replacement) const {
  return com::call_text(regexp_object, "Replace", {searched_text, replacement});
}

int32_t RegexMatcher::match_count() const {
  if (com::is_empty(match_collection)) return 0;
  return static_cast<int32_t>(com::get_number(match_collection, "Count"));
}

Text RegexMatcher::match_text(int32_t match_index, int32_t* position) const {
  com::ObjectRef match = com::get_object(match_collection, "Item", {match_index - 1});
  Text result = com::get_text(match, "Value");
  if (position) *position = find_position(match, result);
  com::release(match);
  return result;
}

Text RegexMatcher::submatch_text(int32_t match_index, int32_t group_index,
                                 int32_t* position) const {
  com::ObjectRef match = com::get_object(match_collection, "Item", {match_index - 1});
  com::ObjectRef groups = com::get_object(match, "SubMatches");
  com::Variant group = com::get_variant(groups, "Item", {group_index - 1});
  Text result = com::variant_text(std::move(group));
  com::release(group);
  if (position) *position = find_position(match, result);
  com::release(match);
  com::release(groups);
  return result;
}

int32_t RegexMatcher::submatch_count() const {
  com::ObjectRef match = com::get_object(match_collection, "Item", {0});
  com::ObjectRef groups = com::get_object(match, "SubMatches");
  com::release(match);
  double count = com::get_number(groups, "Count");
  com::release(groups);
  return static_cast<int32_t>(count);
}

// "FirstIndex" counts characters, the result bytes: the search for the text starts at the
// character index taken as a 1-based byte position, which lies at or before the match. Letter
// case is respected, since the text comes from the searched text itself.
int32_t RegexMatcher::find_position(const com::ObjectRef& match, const Text& found) const {
  auto first_index = static_cast<int32_t>(com::get_number(match, "FirstIndex"));
  return corelib::find(searched_text, found, first_index, false) - 1;
}

}  // namespace monitor
