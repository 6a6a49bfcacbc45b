#pragma once
// What a data file holds that this program does not read (the attributes and elements of a
// later version, another tool's, comments): carried with the task, interval or record it was
// found on as opaque text, so that the next save writes it back unchanged. The model never
// looks into it.
#include <memory>
#include <string>
#include <vector>

// One attribute as the file had it: its name and its value (the text, not its markup).
struct CKeptAttribute {
  std::string Name;
  std::string Value;
};

// The unknown attributes of one element and its unknown child nodes, each child as the XML
// text of that node (an element with all it holds, a comment, a text), in the file's order.
struct CKept {
  std::vector<CKeptAttribute> Attributes;
  std::vector<std::string> Children;

  bool Empty() const { return Attributes.empty() && Children.empty(); }
};

// Intervals and daily records are many and rarely carry anything unknown: they hold it
// behind a pointer that is null when there is nothing, shared between copies.
using CKeptRef = std::shared_ptr<const CKept>;

// Adds what `from` holds to `into` (two records of one day become one): its children after
// those of `into`, its attributes where `into` has none of that name. False when an attribute
// of `from` could not be taken, `into` having one of the same name with another value; the
// rest is taken all the same.
bool MergeKept(CKeptRef& into, const CKeptRef& from);

// Everything unknown of the file outside the tasks, intervals and records: the root element's
// (Horalog), the task list's and the record list's own (several lists of a kind share one),
// and the nodes before and after the root element (comments, a document type).
struct CKeptFile {
  CKept Root;
  CKept TaskList;
  CKept EfficiencyList;
  std::vector<std::string> BeforeRoot;
  std::vector<std::string> AfterRoot;
};
