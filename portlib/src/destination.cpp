// The destination grammar: a scheme, what it names, and options after '?' for the kinds that
// take them. Each scheme is a row of the table below with the function that reads its rest.
#include "destination.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <span>
#include <vector>

#include "kovaport.h"
#include "network_address.h"
#include "system_ports.h"

namespace kovaport {
namespace {

// Turns a destination text into a Destination, or into a reason in words. parse_destination takes
// a device node as it stands; otherwise it finds the row of kSchemes whose prefix begins the text,
// sets that row's scheme and kind, and hands the rest to the row's reader, which may change both.
// Readers with options cut them off with split_options and check them with read_options before
// using the values. A bad text ends in a thrown Refusal, which parse_destination catches and turns
// into `error`. A text that fits no row goes to unknown, which suggests what may have been meant.
constexpr std::string_view kForms =
    "file:PATH, dev:DEVICE, tcp://HOST[:PORT], net:N, usb:N, usb:serial=SERIAL, queue:NAME, "
    "com:N[?baud=N], serial:DEVICE[?baud=N], lpt:N or preview:DIR";

// Numbers of printers in a list and of ports; larger ones are mistakes.
constexpr int kMaxListNumber = 9999;
constexpr int kMaxPortNumber = 256;

// A failure to read a text, with what is wrong.
struct Refusal {
  // Refusal is the one type parse_destination catches, so a standard exception thrown while
  // reading, such as one from std::stoi, would pass through to its caller.
  std::string reason;
};

using Options = std::map<std::string, std::string>;

// False for an empty text, so callers need no test of their own before converting. The unsigned
// char parameter matters: std::isdigit is undefined for the negative values a plain char can have.
bool all_digits(std::string_view s) {
  return !s.empty() &&
         std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

std::string lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// "key=value&key=value" after a '?', each key once and one of `known`.
Options read_options(std::string_view query, std::string_view scheme,
                     std::span<const std::string_view> known) {
  Options options;
  std::string list;
  for (const std::string_view k : known) list += (list.empty() ? "" : ", ") + std::string(k);
  while (!query.empty()) {
    // With no '&' left, find gives npos and min makes the pair the whole rest. The same clamp
    // below lets a single '&' at the end pass, while an empty pair before another '&' is refused
    // as an unknown key.
    const size_t end = std::min(query.find('&'), query.size());
    const std::string_view pair = query.substr(0, end);
    query.remove_prefix(std::min(end + 1, query.size()));
    const size_t equals = pair.find('=');
    // Only the key is lowered; the value keeps its case. A pair without '=' is taken whole as the
    // key, so "baud" alone gets past the check of known keys and is refused below for its missing
    // value.
    const std::string key = lower(pair.substr(0, equals));
    if (std::find(known.begin(), known.end(), key) == known.end()) {
      throw Refusal{known.empty()
                        ? std::string(scheme) + " takes no options, not '" + std::string(pair) + "'"
                        : std::string(scheme) + " takes the options " + list + ", not '" +
                              std::string(pair) + "'"};
    }
    if (equals == std::string_view::npos || equals + 1 == pair.size()) {
      throw Refusal{"the option " + key + " wants a value (" + key + "=...)"};
    }
    // emplace leaves an existing entry alone and says so in `second`, which is how
    // "baud=9600&BAUD=19200" is caught.
    if (!options.emplace(key, std::string(pair.substr(equals + 1))).second) {
      throw Refusal{"the option " + key + " is given twice"};
    }
  }
  return options;
}

// The part before '?' and the options after it.
std::string_view split_options(std::string_view rest, std::string_view& query) {
  // The first '?' splits, and a later one stays in the query. "5?" and "5" both leave an empty
  // query, so they read alike.
  const size_t q = rest.find('?');
  query = q == std::string_view::npos ? std::string_view() : rest.substr(q + 1);
  return rest.substr(0, std::min(q, rest.size()));
}

int read_number(std::string_view text, std::string_view scheme, const char* what, int max) {
  // The order of these tests keeps std::stoi from throwing: it sees only one to five digits, which
  // fit an int. Leading zeros count towards the five, so "00007" is 7 but "000007" is refused.
  if (!all_digits(text) || text.size() > 5 || std::stoi(std::string(text)) < 1 ||
      std::stoi(std::string(text)) > max) {
    throw Refusal{std::string(scheme) + " wants " + what + " from 1 to " + std::to_string(max) +
                  (text.empty() ? "" : ", not '" + std::string(text) + "'")};
  }
  return std::stoi(std::string(text));
}

// A value of a small table of words.
template <size_t N>
int choose(const Options& options, const char* key, const std::pair<const char*, int> (&words)[N],
           int fallback) {
  const auto found = options.find(key);
  if (found == options.end()) return fallback;
  std::string list;
  for (const auto& [word, value] : words) {
    // The words of a table must be in lower case, since the given value is lowered before it is
    // compared.
    if (lower(found->second) == word) return value;
    list += (list.empty() ? "" : ", ") + std::string(word);
  }
  throw Refusal{std::string(key) + " must be one of " + list + ", not '" + found->second + "'"};
}

constexpr std::string_view kSerialOptions[] = {"baud", "data", "parity", "stop", "flow"};
constexpr std::string_view kNetworkOptions[] = {"delivery"};

// The serial line settings of com: and serial: options, 9600 8N1 for what is not given;
// nothing when none is given, so that the line keeps those set before.
std::optional<SerialSettings> serial_settings(const Options& options) {
  // One option is enough to set the whole line: "com:2?parity=even" gives 9600 baud, 8 data bits,
  // even parity and 1 stop bit, not just a change of parity.
  if (options.empty()) return std::nullopt;
  SerialSettings s;
  if (const auto baud = options.find("baud"); baud != options.end()) {
    // Seven digits at most keep std::stoi within an int. Anything else becomes rate 0, so that
    // words and overlong numbers end in the same refusal as an unknown rate.
    const int rate =
        all_digits(baud->second) && baud->second.size() <= 7 ? std::stoi(baud->second) : 0;
    s.baud_index = baud_index_of(rate);
    if (s.baud_index == 0) {
      throw Refusal{"no serial line runs at " + baud->second +
                    " baud (110 to 921600, such as 9600 or 115200)"};
    }
  } else {
    s.baud_index = baud_index_of(9600);
  }
  static constexpr std::pair<const char*, int> kData[] = {{"7", 7}, {"8", 8}};
  static constexpr std::pair<const char*, int> kParity[] = {{"none", 0}, {"odd", 1}, {"even", 2}};
  static constexpr std::pair<const char*, int> kStop[] = {{"1", 1}, {"2", 2}};
  static constexpr std::pair<const char*, int> kFlow[] = {
      {"none", 0}, {"rtscts", 1}, {"dsrdtr", 2}, {"xonxoff", 3}};
  s.byte_size = choose(options, "data", kData, 8);
  s.parity = choose(options, "parity", kParity, 0);
  s.stop_bits = choose(options, "stop", kStop, 1);
  // Flow control is one choice in the text but three flags in the settings, so at most one of them
  // is set here.
  const int flow = choose(options, "flow", kFlow, 0);
  s.cts = flow == 1;
  s.dsr = flow == 2;
  s.xon_xoff = flow == 3;
  return s;
}

int delivery(const Options& options) {
  static constexpr std::pair<const char*, int> kDelivery[] = {
      {"acknowledged", KOVAPORT_DEST_DELIVERY_ACKNOWLEDGED},
      {"confirmed", KOVAPORT_DEST_DELIVERY_CONFIRMED}};
  return choose(options, "delivery", kDelivery, 0);
}

std::string required(std::string_view rest, std::string_view scheme, const char* what) {
  if (rest.empty()) throw Refusal{std::string(scheme) + " wants " + what};
  return std::string(rest);
}

// The readers of each scheme's rest.
void read_file_name(std::string_view rest, Destination& d) {
  d.name = required(rest, "file:", "a path (file:label.prn)");
}

void read_device(std::string_view rest, Destination& d) {
  d.name = required(rest, "dev:", "a device (dev:/dev/usb/lp0)");
}

void read_network(std::string_view rest, Destination& d) {
  std::string_view query;
  const std::string_view host = split_options(rest, query);
  d.delivery = delivery(read_options(query, "tcp://", kNetworkOptions));
  d.name = required(host, "tcp://", "a host (tcp://192.168.1.50 or tcp://printer.local:9100)");
  // The name keeps host and port together as written; parsing here only checks them, so that a bad
  // address is refused now and not at the open.
  if (!NetworkAddress::parse(host)) {
    throw Refusal{"tcp:// wants host[:port] (tcp://192.168.1.50:9100, tcp://[fd00::5]), not '" +
                  d.name + "'"};
  }
}

void read_network_number(std::string_view rest, Destination& d) {
  std::string_view query;
  const std::string_view number = split_options(rest, query);
  d.delivery = delivery(read_options(query, "net:", kNetworkOptions));
  d.number = read_number(number, "net:", "the printer's number in 'kova list'", kMaxListNumber);
  // The text counts from 1 and network_reference is given a number counted from 0: net:1 asks for
  // 0.
  d.name = network_reference(d.number - 1);
  d.list = KOVAPORT_LIST_NETWORK;
}

void read_usb(std::string_view rest, Destination& d) {
  constexpr std::string_view kSerial = "serial=";
  // Tested before the options are split off, so a '?' in a serial number stays part of it. The
  // word itself may be in either case, but the number is kept as written.
  if (lower(rest.substr(0, kSerial.size())) == kSerial) {
    d.scheme = KOVAPORT_DEST_USB_SERIAL;
    d.name =
        "serial=" + required(rest.substr(kSerial.size()),
                             "usb:serial=", "the printer's serial number ('kova list' shows it)");
    return;
  }
  std::string_view query;
  const std::string_view number = split_options(rest, query);
  // The result is dropped: with no known keys, the call is there to refuse a text such as
  // "usb:1?baud=9600".
  read_options(query, "usb:", {});
  d.number = read_number(number, "usb:", "the printer's number in 'kova list'", kMaxListNumber);
  d.name = std::to_string(d.number);
  d.list = KOVAPORT_LIST_USB;
}

void read_queue(std::string_view rest, Destination& d) { d.name = std::string(rest); }

void read_com(std::string_view rest, Destination& d) {
  std::string_view query;
  d.number = read_number(split_options(rest, query), "com:", "a port number", kMaxPortNumber);
  d.serial = serial_settings(read_options(query, "com:", kSerialOptions));
  // The first three have kinds of their own; the others are the first kind on their node.
  d.kind = d.number <= 3 ? KOVAPORT_KIND_COM1 + d.number - 1 : KOVAPORT_KIND_COM1;
  // com:2 becomes the kind after KOVAPORT_KIND_COM1 with an empty name; com:7 becomes
  // KOVAPORT_KIND_COM1 with the node of port 7 as its name.
  if (d.number > 3) d.name = serial_port_node(d.number);
}

void read_serial_device(std::string_view rest, Destination& d) {
  std::string_view query;
  d.name = std::string(split_options(rest, query));  // none: the first serial port
  d.serial = serial_settings(read_options(query, "serial:", kSerialOptions));
}

void read_lpt(std::string_view rest, Destination& d) {
  std::string_view query;
  const std::string_view number = split_options(rest, query);
  read_options(query, "lpt:", {});
  d.number = read_number(number, "lpt:", "a port number", kMaxPortNumber);
  // Unlike com:, ports above 3 are opened as plain devices on their node, though the scheme stays
  // KOVAPORT_DEST_PARALLEL.
  d.kind = d.number <= 3 ? KOVAPORT_KIND_LPT1 + d.number - 1 : KOVAPORT_KIND_DEVICE;
  if (d.number > 3) d.name = parallel_port_node(d.number);
}

void read_preview(std::string_view rest, Destination& d) {
  d.name = rest.empty() ? "out" : std::string(rest);
}

struct Scheme {
  std::string_view prefix;  // in lower case; matched whatever the case
  int scheme;
  int kind;
  void (*read)(std::string_view rest, Destination& d);
};

// The order of the rows does not matter, as no prefix begins another. A prefix longer than
// "preview:" needs a longer `head` in parse_destination, or it will not match.
constexpr Scheme kSchemes[] = {
    {"file:", KOVAPORT_DEST_FILE, KOVAPORT_KIND_FILE, read_file_name},
    {"dev:", KOVAPORT_DEST_DEVICE, KOVAPORT_KIND_DEVICE, read_device},
    {"tcp://", KOVAPORT_DEST_NETWORK, KOVAPORT_KIND_NETWORK, read_network},
    {"net:", KOVAPORT_DEST_NETWORK_NUMBER, KOVAPORT_KIND_NETWORK, read_network_number},
    {"usb:", KOVAPORT_DEST_USB, KOVAPORT_KIND_USB, read_usb},
    {"queue:", KOVAPORT_DEST_QUEUE, KOVAPORT_KIND_QUEUE, read_queue},
    {"com:", KOVAPORT_DEST_SERIAL, KOVAPORT_KIND_COM1, read_com},
    {"serial:", KOVAPORT_DEST_SERIAL, KOVAPORT_KIND_COM1, read_serial_device},
    {"lpt:", KOVAPORT_DEST_PARALLEL, KOVAPORT_KIND_LPT1, read_lpt},
    {"preview:", KOVAPORT_DEST_PREVIEW, KOVAPORT_KIND_FILE, read_preview},
};

// Device nodes written as they are, without a scheme.
constexpr std::string_view kNodePrefixes[] = {"/dev/", "\\\\.\\"};

bool looks_like_host(std::string_view text) {
  return NetworkAddress::parse(text).has_value() &&
         std::all_of(text.begin(), text.end(), [](unsigned char c) {
           return std::isalnum(c) || c == '.' || c == '-' || c == ':' || c == '[' || c == ']';
         });
}

// Why a text with no scheme we know names nothing, with the form it may have meant.
std::string unknown(std::string_view text) {
  const size_t colon = text.find(':');
  const std::string scheme(text.substr(0, std::min(colon, text.size())));
  // A scheme needs two characters or more, so the drive letter of "C:\label.prn" is not reported
  // as an unknown scheme.
  const bool has_scheme = colon != std::string_view::npos && scheme.size() > 1 &&
                          std::isalpha(static_cast<unsigned char>(scheme[0])) &&
                          std::all_of(scheme.begin(), scheme.end(), [](unsigned char c) {
                            return std::isalnum(c) || c == '+' || c == '-';
                          });
  // "localhost:9100" reads as a scheme, but a port number after it says it is a host.
  const bool host_and_port = has_scheme && all_digits(text.substr(colon + 1));
  std::vector<std::string> meant;
  if ((!has_scheme || host_and_port) && looks_like_host(text)) {
    meant.push_back("for a network printer: tcp://" + std::string(text));
  }
  // A bare word can be meant both ways: "printer" may get the network hint and this one, joined by
  // "; ".
  if (!has_scheme && colon == std::string_view::npos)
    meant.push_back("for a file: file:" + std::string(text));
  std::string hint;
  for (const std::string& m : meant) hint += (hint.empty() ? " (" : "; ") + m;
  if (!hint.empty()) hint += ")";
  const std::string what = has_scheme && !host_and_port
                               ? ": the scheme '" + scheme + ":' is not known"
                               : " names no destination";
  return "'" + std::string(text) + "'" + what + hint + ": write one of " + std::string(kForms);
}

}  // namespace

int baud_index_of(int rate) {
  // Index 0 is 9600 as well, the default; a rate's own index is the one from 1.
  for (int i = 1; i < 16; ++i)
    if (kBaudRates[i] == rate) return i;
  // Here 0 means that no rate matched, and serial_settings refuses it, although 0 used as an index
  // stands for 9600.
  return 0;
}

// `error` is written only when nothing is returned; on success it keeps what it held.
std::optional<Destination> parse_destination(std::string_view text, std::string& error) {
  try {
    if (text.empty())
      throw Refusal{"an empty text names no destination: write one of " + std::string(kForms)};
    for (const std::string_view node : kNodePrefixes) {
      if (text.substr(0, node.size()) == node) {
        return Destination{KOVAPORT_DEST_DEVICE, KOVAPORT_KIND_DEVICE, 0, 0, {}, 0,
                           std::string(text)};
      }
    }
    // Eight characters are the length of "preview:", the longest prefix.
    const std::string head = lower(text.substr(0, 8));
    for (const Scheme& s : kSchemes) {
      if (head.rfind(s.prefix, 0) != 0) continue;
      Destination d;
      d.scheme = s.scheme;
      d.kind = s.kind;
      // The rest is cut from the text itself and not from the lowered head, so "FILE:Label.prn"
      // gives the name "Label.prn".
      s.read(text.substr(s.prefix.size()), d);
      // Checked after the reader has run, because some names are built there and not copied from
      // the text.
      if (d.name.size() >= KOVAPORT_DESTINATION_NAME_SIZE) {
        throw Refusal{"the name is longer than " +
                      std::to_string(KOVAPORT_DESTINATION_NAME_SIZE - 1) + " bytes"};
      }
      return d;
    }
    throw Refusal{unknown(text)};
  } catch (const Refusal& refusal) {
    // Reasons that name no text are given with it.
    const std::string quoted = "'" + std::string(text) + "'";
    // The reason from unknown already starts with the quoted text. Others get it in front:
    // "'com:999': com: wants a port number from 1 to 256, not '999'".
    error = refusal.reason.rfind(quoted, 0) == 0 ? refusal.reason : quoted + ": " + refusal.reason;
    return std::nullopt;
  }
}

}  // namespace kovaport
