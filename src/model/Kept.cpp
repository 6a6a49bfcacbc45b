/*
 * Merges two blocks of unread file content into one: when either side is null or empty the other
 * is taken whole, else a new block holds both.
 */
#include "model/Kept.h"

bool MergeKept(CKeptRef& into, const CKeptRef& from) {
  if (!from || from->Empty()) return true;
  if (!into || into->Empty()) {
    into = from;
    return true;
  }
  // The block is const and may be shared by copies of a record, so the merge changes a fresh copy
  // and only then replaces `into`.
  auto merged = std::make_shared<CKept>(*into);
  bool whole = true;
  for (const CKeptAttribute& attribute : from->Attributes) {
    const CKeptAttribute* same = nullptr;
    for (const CKeptAttribute& known : merged->Attributes)
      if (known.Name == attribute.Name) same = &known;
    if (!same)
      merged->Attributes.push_back(attribute);
    else if (same->Value != attribute.Value)
      whole = false;
  }
  merged->Children.insert(merged->Children.end(), from->Children.begin(), from->Children.end());
  into = std::move(merged);
  return whole;
}
