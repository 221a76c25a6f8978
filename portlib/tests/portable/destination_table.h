// The table of destinations that the port library, kova and Python are each tested against
// (destinations.tsv beside this file), and a parsed destination in the table's words.
#pragma once

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "kovaport.h"

namespace kovaport::test {

struct DestinationRow {
  std::string text;
  std::map<std::string, std::string> expected;  // field -> value; "error" -> part of the reason
};

inline std::vector<DestinationRow> destination_table(const std::string& path) {
  std::vector<DestinationRow> rows;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    const size_t tab = line.find('\t');
    DestinationRow row{line.substr(0, tab), {}};
    const std::string fields = line.substr(tab + 1);
    if (fields.rfind("error=", 0) == 0) {
      row.expected["error"] = fields.substr(6);
    } else {
      std::istringstream words(fields);
      for (std::string word; words >> word;) {
        const size_t equals = word.find('=');
        row.expected[word.substr(0, equals)] = word.substr(equals + 1);
      }
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

// The fields of a parsed destination that are set, named as the table names them.
inline std::map<std::string, std::string> destination_fields(const KovaPortDestination& d) {
  static const char* const kSchemes[] = {"",           "file",  "dev",    "tcp", "net",    "usb",
                                         "usb-serial", "queue", "serial", "lpt", "preview"};
  static const char* const kLists[] = {"", "usb", "network"};
  static const char* const kParities[] = {"none", "odd", "even"};
  static const char* const kDeliveries[] = {"", "acknowledged", "confirmed"};
  std::map<std::string, std::string> f;
  f["scheme"] = kSchemes[d.scheme];
  f["kind"] = std::to_string(d.kind);
  if (d.name[0]) f["name"] = d.name;
  if (d.number) f["number"] = std::to_string(d.number);
  if (d.list) f["list"] = kLists[d.list];
  if (d.serial) {
    f["baud"] = std::to_string(d.baud);
    f["data"] = std::to_string(d.byte_size);
    f["parity"] = kParities[d.parity];
    f["stop"] = std::to_string(d.stop_bits);
    f["flow"] = d.cts ? "rtscts" : d.dsr ? "dsrdtr" : d.xon_xoff ? "xonxoff" : "none";
  }
  if (d.delivery) f["delivery"] = kDeliveries[d.delivery];
  return f;
}

}  // namespace kovaport::test
