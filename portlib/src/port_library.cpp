// The C interface of the port library. Each export catches every failure: nothing is thrown
// across it.
#include <algorithm>
#include <cstring>
#include <exception>
#include <new>
#include <optional>
#include <string>

#include "destination.h"
#include "dialogs.h"
#include "enumeration_text.h"
#include "kinds.h"
#include "kovaport.h"
#include "network_address.h"
#include "port_error.h"
#include "port_state.h"
#include "system_ports.h"

namespace kovaport {

namespace {

// Runs `open` on the calling thread's connection, turning a failure into its code, reported
// under `title`. Reporting allocates nothing that could fail here (report_failure copes).
template <typename Open>
int guarded_open(const char* title, Open open) noexcept {
  // The state is held outside the try block so that the catch clauses can still record the error
  // in it, and it stays held while the failure is reported.
  HeldPortState state;
  try {
    open(*state);
    // This also replaces a KOVAPORT_E_UNCONFIRMED that close_open may have set for the previous
    // connection; after a successful open, that finding has reached the host only through
    // report_failure.
    state->last_error = 0;
    return KOVAPORT_OK;
  } catch (const PortError& failure) {
    state->last_error = failure.code;
    report_failure(title, failure.code, failure.reason.c_str());
  } catch (const std::bad_alloc&) {
    state->last_error = KOVAPORT_E_IO;
    report_failure(title, KOVAPORT_E_IO, "out of memory");
  } catch (const std::exception& failure) {
    state->last_error = KOVAPORT_E_IO;
    report_failure(title, KOVAPORT_E_IO, failure.what());
  } catch (...) {
    state->last_error = KOVAPORT_E_IO;
    report_failure(title, KOVAPORT_E_IO, "");
  }
  return state->last_error;
}

// The name of the connection: the caller's, or the kind's own node.
std::string name_of(const Kind& kind, const char* given) {
  // A null name and an empty one count the same from here on.
  std::string name = given ? given : "";
  if (kind.naming == Naming::required && name.empty()) {
    throw PortError{KOVAPORT_E_NAME_REQUIRED, "kind " + std::to_string(kind.number)};
  }
  // An ignored kind takes its own node even when the caller gave a name. Where the table has no
  // node, as for the queue, the empty name goes on to the opener.
  const bool own_node =
      kind.naming == Naming::ignored || (kind.naming == Naming::optional && name.empty());
  if (own_node && kind.own_node) name = kind.own_node(kind.port);
  return name;
}

// Closes the open connection, if any, reporting under `title` a network printer's reset after
// jobs it had acknowledged.
void close_open(PortState& state, const char* title) {
  if (!state.connection) return;
  // closing() looks at the open connection, so it must be asked before the reset destroys it; its
  // text is kept in a string of its own for the report afterwards.
  const std::string unconfirmed = state.connection->closing();
  state.connection.reset();
  if (unconfirmed.empty()) return;
  state.last_error = KOVAPORT_E_UNCONFIRMED;
  report_failure(title, KOVAPORT_E_UNCONFIRMED, unconfirmed.c_str());
}

// The callers drop the old connection first, so when name_of or the opener throws, none is left
// open. The connection is stored only once the opener has returned it.
void open_kind(PortState& state, int number, const char* name) {
  const Kind* kind = find_kind(number);
  if (!kind) throw PortError{KOVAPORT_E_UNSUPPORTED_KIND, "kind " + std::to_string(number)};
  OpenRequest request{number, name_of(*kind, name), state.next_timeouts, state.serial};
  state.connection = kind->open(request);
  // A new network connection starts in acknowledged mode, so the mode chosen earlier has to be
  // handed over before the first write.
  state.connection->set_delivery(state.delivery);
  // Kept apart from next_timeouts so that a later PortSetTimeouts does not change the reads of a
  // connection that is already open.
  state.open_timeouts = request.timeouts;
}

// Parallel ports past the third have no kind of their own but the same nodes.
constexpr int kMaxParallelPort = 256;

// Ports 1 to 3 map onto the LPT kinds by offset, port 2 to KOVAPORT_KIND_LPT1 + 1, which needs
// those three kind numbers to be consecutive. Port 5 opens its node, parallel_port_node(5), as a
// plain device.
void open_parallel(PortState& state, int port) {
  if (port < 1 || port > kMaxParallelPort) {
    throw PortError{KOVAPORT_E_BAD_NAME, "parallel port " + std::to_string(port)};
  }
  if (port <= 3) return open_kind(state, KOVAPORT_KIND_LPT1 + port - 1, nullptr);
  const std::string node = parallel_port_node(port);
  open_kind(state, KOVAPORT_KIND_DEVICE, node.c_str());
}

// A text into a fixed area, cut to fit (with "..." at its end when cut) and terminated.
void copy_text(const std::string& text, char* area, size_t size) {
  // With an area of 8 bytes, a text of 10 is cut to its first 4 characters plus "...", which with
  // the terminator fills the area exactly. The area must have at least 4 bytes, or the subtraction
  // would wrap.
  std::string fitted = text;
  if (fitted.size() >= size) fitted = fitted.substr(0, size - 4) + "...";
  std::memcpy(area, fitted.c_str(), fitted.size() + 1);
}

// Fills the serial fields only when the destination names serial settings; the caller clears the
// structure beforehand, so `serial` at 0 tells that there were none.
void export_destination(const Destination& d, KovaPortDestination& out) {
  out.scheme = d.scheme;
  out.kind = d.kind;
  out.number = d.number;
  out.list = d.list;
  if (d.serial) {
    const SerialSettings& s = *d.serial;
    out.serial = 1;
    out.baud_index = s.baud_index;
    out.baud = kBaudRates[s.baud_index];
    out.byte_size = s.byte_size;
    out.parity = s.parity;
    out.stop_bits = s.stop_bits;
    out.dsr = s.dsr;
    out.cts = s.cts;
    out.xon_xoff = s.xon_xoff;
  }
  out.delivery = d.delivery;
  copy_text(d.name, out.name, sizeof out.name);  // parse_destination refuses longer names
}

// Opens a parsed destination: the list its number refers to, its serial line, then its kind.
void open_destination(PortState& state, const Destination& d) {
  // Refused before anything in the state is touched, so the lists and settings stay as they were.
  if (d.scheme == KOVAPORT_DEST_PREVIEW) {
    throw PortError{KOVAPORT_E_UNSUPPORTED_KIND,
                    "preview:" + d.name + " is drawn by the program that prints (kova, Python)"};
  }
  // The list is read afresh before the open, because a number in the destination is looked up in
  // the state's list. For the network, address_named finds "#2" as the second entry of what was
  // just browsed; without this step it would search an older list or an empty one.
  if (d.list == KOVAPORT_LIST_USB) {
    state.usb_printers = enumerate_usb_printers();
    state.usb_enumerated = true;
  }
  if (d.list == KOVAPORT_LIST_NETWORK) state.net_printers = browse_network_printers();
  // Stored in the state rather than used for this open alone, so the settings also hold for later
  // serial opens, as after PortSetSerial.
  if (d.serial) state.serial = *d.serial;
  // ?delivery= sets the connection's network delivery, as PortSetNetworkDelivery does.
  if (d.delivery) {
    state.delivery = d.delivery == KOVAPORT_DEST_DELIVERY_CONFIRMED
                         ? KOVAPORT_DELIVERY_CONFIRMED
                         : KOVAPORT_DELIVERY_ACKNOWLEDGED;
  }
  open_kind(state, d.kind, d.name.empty() ? nullptr : d.name.c_str());
}

// Gives the text that `text` makes from the calling thread's connection in the caller's
// buffer; an empty one if that fails.
template <typename Text>
int guarded_text(Text text, char* buffer, int size) noexcept {
  HeldPortState state;
  try {
    // The length returned is that of the whole text, not of what was copied, so a result of `size`
    // or more tells the caller that the text was cut. A null buffer can be passed just to learn
    // the length.
    return give_text(text(*state), buffer, size);
  } catch (...) {
    if (buffer && size > 0) buffer[0] = '\0';
    return 0;
  }
}

}  // namespace
}  // namespace kovaport

using namespace kovaport;

KovaPortConnection* KOVAPORT_CALL PortConnectionCreate(void) noexcept {
  // Gives null when memory runs out, as no exception may leave a noexcept function.
  return new (std::nothrow) KovaPortConnection;
}

KovaPortConnection* KOVAPORT_CALL PortConnectionSelect(KovaPortConnection* connection) noexcept {
  return static_cast<KovaPortConnection*>(select_port_state(connection));
}

void KOVAPORT_CALL PortConnectionDestroy(KovaPortConnection* connection) noexcept {
  // The default connection was not made by PortConnectionCreate, so it must never reach the delete
  // below.
  if (!connection || connection == &default_port_state()) return;
  // A thread that destroys its own selection goes back to the default connection.
  if (&port_state() == connection) select_port_state(nullptr);
  {
    // The lock has a block of its own because the mutex is a member of the object: it must be
    // released before the delete. No other thread may still have this connection selected or be
    // waiting for it by then.
    std::lock_guard lock(connection->mutex);
    try {
      close_open(*connection, "PortConnectionDestroy()");
    } catch (...) {
      // If looking at or reporting the old jobs fails, the connection is still closed.
      connection->connection.reset();
    }
  }
  delete connection;
}

int KOVAPORT_CALL PortSetTimeouts(int, int, int read_ms, int connect_ms,
                                  int write_stall_ms) noexcept {
  // Only the last three arguments count; the unnamed ones are accepted and ignored. The values
  // wait in next_timeouts for the next open.
  HeldPortState()->next_timeouts = Timeouts::from(read_ms, connect_ms, write_stall_ms);
  return 0;
}

int KOVAPORT_CALL PortOpen(int kind, const char* name, int, int, int, int, int, int, int,
                           int) noexcept {
  return guarded_open("PortOpen()", [&](PortState& state) {
    // The old connection is closed before the new one is opened, so that reopening the same device
    // does not find it held by this very connection. It also means that a failed open leaves
    // nothing open.
    close_open(state, "PortOpen()");
    open_kind(state, kind, name);
  });
}

int KOVAPORT_CALL PortOpenNumber(int port, int, int, int, int, int, int, int, int) noexcept {
  return guarded_open("PortOpenNumber()", [&](PortState& state) {
    close_open(state, "PortOpenNumber()");
    open_parallel(state, port);
  });
}

// The result is 0 even when the printer reset the connection after acknowledged jobs;
// PortLastError then gives KOVAPORT_E_UNCONFIRMED. An ordinary close leaves the last error as it
// was.
int KOVAPORT_CALL PortClose(void) noexcept {
  HeldPortState state;
  try {
    close_open(*state, "PortClose()");
  } catch (...) {
    state->connection.reset();
  }
  return 0;
}

int KOVAPORT_CALL PortSetNetworkDelivery(int mode) noexcept {
  // An unknown mode changes nothing and gives -1. Otherwise the result is the previous mode, which
  // the caller can pass back later to restore it.
  if (mode != KOVAPORT_DELIVERY_ACKNOWLEDGED && mode != KOVAPORT_DELIVERY_CONFIRMED) return -1;
  HeldPortState state;
  const int previous = state->delivery;
  state->delivery = mode;
  // An open connection takes the new mode as well, from its next write on; the state's copy serves
  // the opens to come.
  if (state->connection) state->connection->set_delivery(mode);
  return previous;
}

uint32_t KOVAPORT_CALL PortWrite(uint16_t job, uint32_t count, const void* bytes,
                                 int mode) noexcept {
  HeldPortState state;
  try {
    if (!state->connection) {
      state->last_error = KOVAPORT_E_NOT_OPEN;
      report_failure("PortWrite()", KOVAPORT_E_NOT_OPEN, "");
      return 0;
    }
    // An empty write is no failure: it returns 0 and leaves the last error alone, so 0 by itself
    // does not prove that something went wrong.
    if (count == 0 || !bytes) return 0;
    std::optional<Progress> progress;
    // Leaves `progress` empty for short writes, when the dialog is off or when there is nowhere to
    // show it; write() takes a reference, so it then gets the `silent` one.
    start_progress(progress, job, count);
    Progress silent;
    const Transfer transfer = state->connection->write(
        job, {static_cast<const uint8_t*>(bytes), count}, mode == 1, progress ? *progress : silent);
    // The code and the count are independent. On a network connection a job can go out whole and
    // still give KOVAPORT_E_UNCONFIRMED, because the printer had reset the connection that carried
    // earlier jobs. The doubt is then about those jobs, and sending this one again would print it
    // twice.
    state->last_error = transfer.code;
    if (transfer.code != 0) report_failure("PortWrite()", transfer.code, transfer.reason.c_str());
    return static_cast<uint32_t>(transfer.done);
  } catch (...) {
    state->last_error = KOVAPORT_E_IO;
    report_failure("PortWrite()", KOVAPORT_E_IO, "");
    return 0;
  }
}

int KOVAPORT_CALL PortRead(void* buffer, int max) noexcept {
  HeldPortState state;
  // No connection, an unusable buffer, a failed read and a printer that sent nothing all give 0,
  // and none of them sets the last error here.
  if (!state->connection || !buffer || max <= 0) return 0;
  try {
    return static_cast<int>(state->connection->read(
        {static_cast<uint8_t*>(buffer), static_cast<size_t>(max)}, state->open_timeouts.read_ms));
  } catch (...) {
    return 0;
  }
}

int KOVAPORT_CALL PortLastError(void) noexcept { return HeldPortState()->last_error; }

void KOVAPORT_CALL PortErrorDialogOn(void) noexcept { dialogs().errors_on = true; }
void KOVAPORT_CALL PortErrorDialogOff(void) noexcept { dialogs().errors_on = false; }
void KOVAPORT_CALL PortProcessDialogOn(void) noexcept { dialogs().progress_on = true; }
void KOVAPORT_CALL PortProcessDialogOff(void) noexcept { dialogs().progress_on = false; }

int KOVAPORT_CALL PortSetSerial(int baud_index, int byte_size, int parity, int stop_bits, int dsr,
                                int cts, int xon_xoff) noexcept {
  // Checked before the state is held: settings out of range return their code at once, with
  // neither the open line nor the stored settings changed.
  const std::optional<SerialSettings> settings =
      SerialSettings::from(baud_index, byte_size, parity, stop_bits, dsr, cts, xon_xoff);
  if (!settings) return KOVAPORT_E_SERIAL_SETTINGS;
  HeldPortState state;
  try {
    // The open line is tried first and the settings are stored only after it took them, so the
    // state never holds settings that the line refused.
    if (state->connection) state->connection->apply(*settings);
  } catch (const PortError& failure) {
    // Refused by the open line: the settings of the next open stay as they were too.
    report_failure("PortSetSerial()", failure.code, failure.reason.c_str());
    return failure.code;
  } catch (...) {
    report_failure("PortSetSerial()", KOVAPORT_E_SERIAL_SETTINGS, "");
    return KOVAPORT_E_SERIAL_SETTINGS;
  }
  state->serial = *settings;
  return KOVAPORT_OK;
}

int KOVAPORT_CALL PortUSBCount(void) noexcept {
  HeldPortState state;
  try {
    // A failed enumeration counts as an empty list instead of keeping the previous one, whose
    // entries might no longer match the devices. It is marked as enumerated either way.
    state->usb_printers = enumerate_usb_printers();
  } catch (...) {
    state->usb_printers.clear();
  }
  state->usb_enumerated = true;
  return static_cast<int>(state->usb_printers.size());
}

int KOVAPORT_CALL PortNetCount(void) noexcept {
  HeldPortState state;
  // Cleared first, so that after a count of 0 an empty PortNetProblem text is not a leftover from
  // an earlier browse.
  state->net_problem.clear();
  try {
    // The state stays held for the whole browse, which may take up to kBrowseMs, 3 seconds.
    state->net_printers = browse_network_printers(kBrowseMs, &state->net_problem);
  } catch (const PortError& failure) {
    // The system cannot browse at all (its DNS-SD library is not installed): none found, and
    // the last error says why.
    state->net_printers.clear();
    state->last_error = failure.code;
    state->net_problem = failure.reason;
  } catch (...) {
    state->net_printers.clear();
  }
  return static_cast<int>(state->net_printers.size());
}

int KOVAPORT_CALL PortQueueCount(void) noexcept {
  HeldPortState state;
  // The old list and problem go before the service is asked, so a failure cannot leave stale
  // queues behind. Unlike the USB and network counts, failure gives -1 here, so 0 means that the
  // service answered and has no queues.
  state->queues.clear();
  state->queue_problem.clear();
  try {
    state->queues = list_print_queues();
    return static_cast<int>(state->queues.size());
  } catch (const PortError& failure) {
    state->last_error = failure.code;
    state->queue_problem = failure.reason;
  } catch (const std::bad_alloc&) {
    state->last_error = KOVAPORT_E_IO;
    state->queue_problem = "out of memory";
  } catch (...) {
    state->last_error = KOVAPORT_E_QUEUE;
    state->queue_problem = "the print service could not be asked";
  }
  state->queues.clear();
  return -1;
}

int KOVAPORT_CALL PortUSBName(int index, char* buffer, int size) noexcept {
  return guarded_text(
      [&](PortState& state) {
        // Reads the list as the last enumeration left it and does not look for devices itself. An
        // index of -1 gives the names of all entries, one to a line, in the same order as the
        // paths and serial numbers.
        return entry_text(fields(state.usb_printers, &UsbPrinter::name), index);
      },
      buffer, size);
}

int KOVAPORT_CALL PortUSBPath(int index, char* buffer, int size) noexcept {
  return guarded_text(
      [&](PortState& state) {
        return entry_text(fields(state.usb_printers, &UsbPrinter::path), index);
      },
      buffer, size);
}

int KOVAPORT_CALL PortNetName(int index, char* buffer, int size) noexcept {
  return guarded_text(
      [&](PortState& state) {
        return entry_text(fields(state.net_printers, &NetPrinter::name), index);
      },
      buffer, size);
}

int KOVAPORT_CALL PortNetAddress(int index, char* buffer, int size) noexcept {
  return guarded_text(
      [&](PortState& state) {
        const std::string address =
            entry_text(fields(state.net_printers, &NetPrinter::address), index);
        // An address that does not fit the caller's buffer is given as the printer's number
        // in the list ("#2"), which kind 13 accepts as well: a cut address would reach
        // another host.
        const bool cut = buffer && size > 0 && address.size() >= static_cast<size_t>(size);
        // The joined list for -1 has no single number to stand for it, so it is left for give_text
        // to cut.
        return index >= 0 && !address.empty() && cut ? network_reference(index) : address;
      },
      buffer, size);
}

int KOVAPORT_CALL PortUSBSerial(int index, char* buffer, int size) noexcept {
  return guarded_text(
      [&](PortState& state) {
        return entry_text(fields(state.usb_printers, &UsbPrinter::serial), index);
      },
      buffer, size);
}

int KOVAPORT_CALL PortQueueName(int index, char* buffer, int size) noexcept {
  return guarded_text(
      [&](PortState& state) { return entry_text(fields(state.queues, &PrintQueue::name), index); },
      buffer, size);
}

int KOVAPORT_CALL PortQueueInfo(int index, char* buffer, int size) noexcept {
  return guarded_text(
      [&](PortState& state) { return entry_text(fields(state.queues, &PrintQueue::info), index); },
      buffer, size);
}

// The index refers to the list of the last PortQueueCount and goes with PortQueueName and
// PortQueueInfo. It is -1 when no queue is marked as default, which includes a list that was never
// read or is empty.
int KOVAPORT_CALL PortQueueDefault(void) noexcept {
  HeldPortState state;
  const auto is_default = [](const PrintQueue& queue) { return queue.is_default; };
  const auto found = std::find_if(state->queues.begin(), state->queues.end(), is_default);
  return found == state->queues.end() ? -1 : static_cast<int>(found - state->queues.begin());
}

// The text is set by PortNetCount alone; a browse made by PortOpenDestination does not change it.
int KOVAPORT_CALL PortNetProblem(char* buffer, int size) noexcept {
  return guarded_text([](PortState& state) { return state.net_problem; }, buffer, size);
}

int KOVAPORT_CALL PortQueueProblem(char* buffer, int size) noexcept {
  return guarded_text([](PortState& state) { return state.queue_problem; }, buffer, size);
}

int KOVAPORT_CALL PortParseDestination(const char* text, KovaPortDestination* out) noexcept {
  // Without a structure there is nowhere to put the error text, so only the code is returned.
  if (!out) return KOVAPORT_E_BAD_NAME;
  *out = KovaPortDestination{};
  try {
    std::string error;
    // A null text is parsed as an empty one. On refusal the parser's explanation goes into
    // `error`, cut to fit, and the other fields stay cleared.
    const std::optional<Destination> d = parse_destination(text ? text : "", error);
    if (!d) {
      copy_text(error, out->error, sizeof out->error);
      return KOVAPORT_E_BAD_NAME;
    }
    export_destination(*d, *out);
    return KOVAPORT_OK;
  } catch (...) {
    copy_text("out of memory", out->error, sizeof out->error);
    return KOVAPORT_E_BAD_NAME;
  }
}

int KOVAPORT_CALL PortOpenDestination(const char* text) noexcept {
  return guarded_open("PortOpenDestination()", [&](PortState& state) {
    state.connection.reset();  // a failed open leaves none open, whatever failed
    std::string error;
    const std::optional<Destination> d = parse_destination(text ? text : "", error);
    // The parser's explanation becomes the reason, so guarded_open shows it after the text of
    // KOVAPORT_E_BAD_NAME and records that code as the last error.
    if (!d) throw PortError{KOVAPORT_E_BAD_NAME, error};
    open_destination(state, *d);
  });
}

// Needs no connection and gives an empty text, not null, for 0 and unknown codes.
const char* KOVAPORT_CALL PortErrorText(int code) noexcept { return error_text(code); }

void KOVAPORT_CALL PortSetMessageBoxHandler(KovaPortMessageHandler handler, void* user) noexcept {
  set_message_handler(handler, user);
}

void KOVAPORT_CALL PortSetProgressHandler(KovaPortProgressHandler handler, void* user) noexcept {
  set_progress_handler(handler, user);
}
