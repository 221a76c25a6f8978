// kova: see and send KOVA labels. Each command has its own help (kova COMMAND --help).
#include <array>
#include <iostream>
#include <string>
#include <vector>

#include "cli.h"
#include "winkova.h"

namespace {

// One row of the command table. The same row serves the command list, the help lookup and the
// dispatch in main, so these cannot disagree about which commands exist.
struct Command {
  // Compared whole and case-sensitively with the argument. Keep it under 13 characters, the column
  // width general_help pads to.
  const char* name;
  // Gets the arguments after the command's name, with the general options already taken out; what
  // it returns becomes the exit status of the process.
  int (*run)(const std::vector<std::string>&);
  // A single line without a line feed, since general_help adds one.
  const char* summary;
  // Ends with its own line feed: command_help puts only a blank line between this text and the
  // next section.
  const char* help;
};

// The row order is the order of the printed command list. The size must match the rows: one too
// few does not compile, while one too many leaves a row of null pointers that the loops below
// would read as a name. A new command that takes a DEST also needs its name in command_help, which
// keeps its own list of those.
constexpr std::array<Command, 7> kCommands = {{
    {"demo", kova::run_demo, "compose a sample shipping label and print it",
     "Usage: kova demo [--to DEST]\n"
     "Composes a shipping label through the library (settings, text, a counter, lines and a\n"
     "box, a Code 128 barcode, a QR code, a BMP logo, the date, TrueType text and a soft\n"
     "font) and prints it to DEST (default: KOVA_PRINTER, else preview:out).\n"},
    {"preview", kova::run_preview, "draw the labels of a job file as PNG images",
     "Usage: kova preview JOB [-o DIR] [--format png|pdf|svg] [--dpi 203|300|600]\n"
     "                        [--size WxL] [--sheet] [--strict] [--clock TIME]\n"
     "Executes the job (a file, or - for standard input) as a printer would and writes each\n"
     "printed label as DIR/NAME-N.png (default DIR: out). Prints the label sizes, the\n"
     "elements drawn, the counters' values and what was skipped or approximated.\n"
     "  -o, --output DIR    where the pictures go\n"
     "  -f, --format FMT    png (the job's dots), pdf (DIR/NAME.pdf, a page per label at\n"
     "                      true size) or svg (DIR/NAME-N.svg at true size)\n"
     "  --dpi 203|300|600   the printer's resolution (203)\n"
     "  --size WxL          every label W x L dots, or inches or millimetres with in or mm\n"
     "                      after it (4x6in, 100x150mm), whatever the job sets\n"
     "  --sheet             one picture of all the labels side by side, DIR/NAME-sheet.FMT\n"
     "  --strict            exit 3 when the job has an unknown command, a line the printer\n"
     "                      lost track of, an element beyond the label or that the\n"
     "                      library's validation refuses, data a barcode cannot encode, a\n"
     "                      missing graphic, form or font, or prints no label; each is\n"
     "                      named with its line on standard error\n"
     "  --clock TIME        the time date and time fields print, as 2026-12-22T16:05:00\n"},
    {"send", kova::run_send, "send raw job files to a printer",
     "Usage: kova send FILE... [--to DEST] [--copies N]\n"
     "Sends the files (- for standard input), unchanged, in one connection to DEST, with a\n"
     "progress bar on a terminal for large files. Without --to, DEST is the one that\n"
     "KOVA_PRINTER names, else preview:out.\n"
     "  -t, --to DEST     where the files go\n"
     "  -n, --copies N    send the files N times over, one after the other (1 to 10000)\n"
     "A network printer's DEST takes ?delivery=acknowledged (the default: a file counts as\n"
     "sent once the printer's system acknowledged it) or ?delivery=confirmed (each file, up\n"
     "to 64 MiB, over a connection of its own that counts once the printer closed it having\n"
     "read everything).\n"},
    {"serve", kova::run_serve, "run a virtual network printer that previews what it gets",
     "Usage: kova serve [--port 9100] [--out DIR] [--http PORT] [OPTIONS]\n"
     "Listens on 127.0.0.1:PORT (0: any free port) for raw TCP jobs, as a network printer\n"
     "does, from many senders at once, and keeps stored forms, graphics and soft fonts\n"
     "between jobs. Each connection is one job, drawn in turn: DIR/job-NNNN.prn holds its\n"
     "bytes, DIR/job-NNNN-K.png its labels and DIR/job-NNNN.txt its report (default DIR:\n"
     "out), numbered on from the jobs already there. A line on standard error tells of each\n"
     "job. Stops after N jobs, or on Ctrl-C (SIGINT) or SIGTERM within about 7 seconds once\n"
     "the jobs being received are in (a second one stops at once); jobs received but not yet\n"
     "drawn are drawn at the next start. Print to it with --to tcp://127.0.0.1:PORT.\n"
     "  -p, --port PORT         the port to listen on (9100)\n"
     "  -o, --out DIR           where the jobs and images go\n"
     "  --http PORT             a web page on http://127.0.0.1:PORT/ that shows the jobs,\n"
     "                          newest first, and each new one as it comes (0: any free port)\n"
     "  --keep N                jobs kept in DIR, the oldest deleted (100)\n"
     "  --max-disk SIZE         what the kept jobs may take on disk, as 500M or 2G (1G)\n"
     "  --max-job SIZE          a job's bytes; the rest are dropped and the job marked cut (256M)\n"
     "  --idle-timeout SECONDS  a sender that sends nothing this long is cut off (30)\n"
     "  --min-rate BYTES        a sender may take the idle timeout and a second for each\n"
     "                          BYTES it sent; a slower one is cut off (100; 0: no bound)\n"
     "  --max-connections N     senders served at once; the others wait their turn (1000)\n"
     "  --printers N            printers drawing jobs at once (a third of the cores)\n"
     "  --max-draw-time SECONDS the longest a job may draw; the rest is left out (10)\n"
     "  --jobs N                stop after N jobs (0: never)\n"
     "  --dpi 203|300|600       the printer's resolution (203)\n"
     "  --clock TIME            the time date and time fields print, as 2026-12-22T16:05:00\n"},
    {"list", kova::run_list, "list the USB and network printers and the print queues",
     "Usage: kova list\n"
     "Lists the USB printers (as usb:N and usb:serial=SERIAL destinations), the network\n"
     "printers announced by DNS-SD on the local network (as tcp:// destinations, with their\n"
     "service names) and the print service's queues (as queue:NAME destinations). Says so\n"
     "when it cannot browse the network (no DNS-SD daemon) or ask the print service.\n"},
    {"destination", kova::run_destination, "say what a destination names, without opening it",
     "Usage: kova destination DEST\n"
     "Reads DEST as send and demo do and prints what it names, a field a line: its scheme,\n"
     "the port library's connection kind and name, the printer's or port's number and the\n"
     "list it is counted in, the serial line settings and the network delivery it asks for.\n"
     "A DEST that names nothing is told with the reason and the forms that would do.\n"},
    {"barcodes", kova::run_barcodes, "list the barcode types with their type codes",
     "Usage: kova barcodes\n"
     "Lists the linear barcode types the printer knows, each with the type code that\n"
     "K_Prn_Barcode takes (Python's barcode() takes it too), and the two-dimensional\n"
     "symbols with the functions that place them.\n"},
}};

// Help text only, nothing here parses it. general_help and command_help both print it and add the
// blank lines around it, so it ends with a single line feed.
constexpr const char* kDestinations =
    "Destinations (DEST):\n"
    "  preview:DIR              print to DIR/NAME.prn and draw it as PNG images (default: out)\n"
    "  file:PATH                print to a file\n"
    "  dev:DEVICE, /dev/...     an existing printer node, such as dev:/dev/usb/lp0\n"
    "  tcp://HOST[:PORT]        a network printer (port 9100 by default)\n"
    "  net:N                    network printer N of 'kova list'\n"
    "  usb:N                    USB printer N of 'kova list'\n"
    "  usb:serial=SERIAL        the USB printer with that serial number ('kova list')\n"
    "  queue:NAME               a print queue of the system (queue: for the default queue)\n"
    "  com:N, serial:DEVICE     a serial line: com:1 or serial:/dev/ttyUSB0, with options\n"
    "                           ?baud=9600&data=8&parity=none&stop=1&flow=none|rtscts|xonxoff\n"
    "  lpt:N                    parallel port N\n"
    "tcp:// and net: take ?delivery=acknowledged|confirmed.\n";

// In general_help the closing "Run 'kova ...'" sentence follows directly, so the last line feed
// here is what puts that sentence on its own line.
constexpr const char* kExitCodes =
    "Exit status: 0 done, 1 the work failed (a file, a printer), 2 a wrong command line,\n"
    "3 a job that kova preview --strict finds wrong.\n";

constexpr const char* kEnvironment =
    "Environment:\n"
    "  KOVA_PRINTER             the destination of send and demo when --to is not given,\n"
    "                           such as tcp://192.168.1.50 or queue:labels\n";

// Shown by general_help alone, not by a command's help. without_general_options holds the matching
// spellings, so a change to either belongs in both.
constexpr const char* kGeneralOptions =
    "Options of every command:\n"
    "  -q, --quiet              say nothing but errors\n"
    "  -v, --verbose            say more: each step, and the library's messages as they come\n";

// The caller picks the stream: standard output when help was asked for, standard error when the
// command is absent, so that a pipe reading the output does not take the help for a result.
void general_help(std::ostream& out) {
  out << "Usage: kova COMMAND [OPTIONS]\n"
         "See and send KOVA labels: preview jobs as images, send them to printers, run a\n"
         "virtual printer.\n\nCommands:\n";
  // Pads each name to 13 columns so the summaries line up: "demo" gets 9 spaces, "destination"
  // gets 2. The subtraction is unsigned, so a name longer than 13 would wrap to a huge count and
  // make the string constructor throw.
  for (const Command& c : kCommands)
    out << "  " << c.name << std::string(13 - std::string(c.name).size(), ' ') << c.summary << "\n";
  out << "\n"
      << kGeneralOptions << "\n"
      << kDestinations << "\n"
      << kEnvironment << "\n"
      << kExitCodes
      << "Run 'kova COMMAND --help' or 'kova help COMMAND' for a command's options.\n";
}

// Always reports success, so main can return its result directly for help that was asked for.
int command_help(const Command& c) {
  std::cout << c.help;
  // Only the commands that print to a destination list them.
  if (std::string(c.name) == "demo" || std::string(c.name) == "send" ||
      std::string(c.name) == "destination")
    std::cout << "\n" << kDestinations << "\n" << kEnvironment;
  std::cout << "\n" << kExitCodes;
  return kova::kSuccess;
}

// Takes --quiet and --verbose from anywhere before a "--".
std::vector<std::string> without_general_options(const std::vector<std::string>& all) {
  // What is left for main, in the original order. A command cannot have a -q or -v of its own,
  // because before a "--" neither reaches it.
  std::vector<std::string> rest;
  bool operands = false;
  for (const std::string& a : all) {
    // Once set, this stays set, so later arguments pass through untouched. The "--" itself is kept
    // too, for the command to see: "-q send -- -v" sets quiet and leaves "send -- -v".
    operands = operands || a == "--";
    if (!operands && (a == "-q" || a == "--quiet")) {
      kova::set_verbosity(kova::kQuiet);
    } else if (!operands && (a == "-v" || a == "--verbose")) {
      kova::set_verbosity(kova::kVerbose);
    } else {
      rest.push_back(a);
    }
  }
  return rest;
}

}  // namespace

int main(int argc, char** argv) {
  // The two pointers are a range, giving one string for each argument after the program's name.
  // Taking the general options out first is what lets "kova -v send x" find "send" in args[0].
  const std::vector<std::string> args = without_general_options({argv + 1, argv + argc});
  // Also the case for "kova -q" alone, since the option is gone by now. It counts as a wrong
  // command line, unlike a request for help.
  if (args.empty()) {
    general_help(std::cerr);
    return kova::kUsage;
  }
  if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    // "kova help send" is "kova send --help".
    if (args[0] == "help" && args.size() == 2) {
      // Only the exact form of "help" and one name comes here; "kova help" alone or with two names
      // gets the general help. "help" is not in the table, so "kova help help" ends in the usage
      // error.
      for (const Command& c : kCommands)
        if (args[1] == c.name) return command_help(c);
      return kova::usage_error("help", "unknown command '" + args[1] + "'");
    }
    general_help(std::cout);
    return kova::kSuccess;
  }
  // Recognised only in the command's place. KOVA_VERSION has to be a string literal, as it is
  // joined to the text before it at compile time.
  if (args[0] == "--version") {
    std::cout << "kova " KOVA_VERSION " (library: " << K_Get_DLL_Version(0) << ")\n";
    return kova::kSuccess;
  }
  for (const Command& c : kCommands) {
    if (args[0] != c.name) continue;
    // The command's own name is dropped, so run sees nothing but its options and operands. args is
    // not empty here, which makes begin() + 1 valid.
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    // Help is looked for before the command reads anything, so "kova send --bogus --help" prints
    // the help instead of complaining about the unknown option.
    for (const std::string& a : rest)
      if (a == "--help" || a == "-h") return command_help(c);
    // Installed just before the command runs, so the help, version and usage paths return without
    // it.
    kova::install_message_presenter();
    // Held in a variable because show_messages has to come between the run and the return, whether
    // the command worked or failed. A command should report failure through this status: an
    // exception that leaves run would skip show_messages.
    const int status = c.run(rest);
    kova::show_messages();
    return status;
  }
  // Reached when no row matched. A command's option put before its name ends here as well: "kova
  // --port 9100 serve" reports '--port' as the unknown command. The first argument is empty
  // because there is no command to name.
  return kova::usage_error("", "unknown command '" + args[0] + "'");
}
