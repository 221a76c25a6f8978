/* kovaport: the port library that carries KOVA jobs to a printer.
 *
 * Every call acts on the calling thread's selected connection (PortConnectionSelect); a thread
 * that never selects one uses the process's default connection. Calls on one connection from
 * several threads take turns; different connections work in parallel. The dialog switches and
 * the message box and progress handlers are the process's, shared by all connections.
 * Integers are 32-bit; texts are NUL-terminated 8-bit strings.
 */
#ifndef KOVAPORT_H
#define KOVAPORT_H

#include <stdint.h>

#if defined(__cplusplus)
#define KOVAPORT_NOEXCEPT noexcept
extern "C" {
#else
#define KOVAPORT_NOEXCEPT
#endif

/* On Windows every call is __stdcall (WINAPI) on x86, as callers that load kovaport.dll by name
 * expect; the DLL exports them under their plain names. */
#if defined(_WIN32)
#if defined(KOVAPORT_BUILDING)
#define KOVAPORT_API __declspec(dllexport)
#else
#define KOVAPORT_API
#endif
#define KOVAPORT_CALL __stdcall
#else
#define KOVAPORT_API __attribute__((visibility("default")))
#define KOVAPORT_CALL
#endif

/* Connection kinds of PortOpen. */
enum {
  KOVAPORT_KIND_DEVICE = 0, /* an existing device node or file, opened for writing, never created */
  KOVAPORT_KIND_LPT1 = 1,   /* /dev/lp0 */
  KOVAPORT_KIND_LPT2 = 2,   /* /dev/lp1 */
  KOVAPORT_KIND_LPT3 = 3,   /* /dev/lp2 */
  KOVAPORT_KIND_COM1 = 4,   /* /dev/ttyS0, or the serial device named */
  KOVAPORT_KIND_COM2 = 5,   /* /dev/ttyS1, or the serial device named */
  KOVAPORT_KIND_COM3 = 6,   /* /dev/ttyS2, or the serial device named */
  KOVAPORT_KIND_FILE = 10,  /* a file, created or truncated at open; each job appended */
  KOVAPORT_KIND_USB = 11,   /* the n-th USB printer of the last enumeration, n in decimal digits;
                               or serial=SERIAL, the one with that serial number, found at open */
  KOVAPORT_KIND_QUEUE = 12, /* a print queue by name; the default queue when the name is null */
  KOVAPORT_KIND_NETWORK = 13 /* host, host:port or [v6-address]:port; raw TCP, port 9100 by default;
                                or #n, the n-th printer of the last network enumeration */
};

/* Results of a failed PortOpen (and of PortLastError). All are small positive numbers, so that
 * they never collide with the codes of the label library. PortErrorText gives each one's text. */
enum {
  /* success */
  KOVAPORT_OK = 0,
  /* the connection kind is not known or not built */
  KOVAPORT_E_UNSUPPORTED_KIND = 1,
  /* the kind needs a name and none (or an empty one) was given */
  KOVAPORT_E_NAME_REQUIRED = 2,
  /* the name cannot be understood (address, number, port; a folder) */
  KOVAPORT_E_BAD_NAME = 3,
  /* no such device, file, printer or queue */
  KOVAPORT_E_NOT_FOUND = 4,
  /* the system refused access (see the code's text) */
  KOVAPORT_E_PERMISSION = 5,
  /* the device is in use */
  KOVAPORT_E_BUSY = 6,
  /* the host name could not be resolved */
  KOVAPORT_E_RESOLVE = 7,
  /* the printer refused the connection */
  KOVAPORT_E_REFUSED = 8,
  /* no connection within the connect timeout */
  KOVAPORT_E_TIMEOUT = 9,
  /* the network or host cannot be reached */
  KOVAPORT_E_UNREACHABLE = 10,
  /* any other failure of the system, a write stall included; the dialog names its reason */
  KOVAPORT_E_IO = 11,
  /* no connection is open */
  KOVAPORT_E_NOT_OPEN = 12,
  /* the serial line settings are out of range or not accepted */
  KOVAPORT_E_SERIAL_SETTINGS = 13,
  /* the print service refused the job or cannot be reached */
  KOVAPORT_E_QUEUE = 14,
  /* a system library the kind needs is not installed (libcups, the Avahi client) */
  KOVAPORT_E_LIBRARY = 15,
  /* the printer reset the connection after jobs it acknowledged; whether it read them is unknown */
  KOVAPORT_E_UNCONFIRMED = 16
};

/* Connections. Each holds its own open port, timeouts, serial settings, enumeration lists and
 * last error. PortConnectionCreate gives a new connection, not open (null when out of memory).
 * PortConnectionSelect makes it the calling thread's connection (null: the default one) and
 * returns the one selected before (null for the default one), so that a caller can put it
 * back. PortConnectionDestroy closes and frees a connection; no thread may use it any more
 * (the calling thread's selection goes back to the default one if it was this connection). */
typedef struct KovaPortConnection KovaPortConnection;
KOVAPORT_API KovaPortConnection* KOVAPORT_CALL PortConnectionCreate(void) KOVAPORT_NOEXCEPT;
KOVAPORT_API KovaPortConnection* KOVAPORT_CALL PortConnectionSelect(KovaPortConnection* connection)
    KOVAPORT_NOEXCEPT;
KOVAPORT_API void KOVAPORT_CALL PortConnectionDestroy(KovaPortConnection* connection)
    KOVAPORT_NOEXCEPT;

/* Timeouts in milliseconds. reserved_a and reserved_b are kept for compatibility and ignored.
 * read_ms: how long PortRead waits for data (0: not at all). connect_ms: connect timeout of
 * network kinds. write_stall_ms: a write that makes no progress for that long returns the
 * count accepted so far (0: the default of 30000). Applies to the next open. Returns 0. */
KOVAPORT_API int KOVAPORT_CALL PortSetTimeouts(int reserved_a, int reserved_b, int read_ms,
                                               int connect_ms,
                                               int write_stall_ms) KOVAPORT_NOEXCEPT;

/* Opens a connection of the given kind, closing any connection that is open. The seven
 * reserved integers are ignored; flags is reserved (callers pass 1). Returns 0 or an error
 * code of the list above. */
KOVAPORT_API int KOVAPORT_CALL PortOpen(int kind, const char* name, int reserved1, int reserved2,
                                        int reserved3, int reserved4, int reserved5, int reserved6,
                                        int reserved7, int flags) KOVAPORT_NOEXCEPT;

/* Opens parallel port n (1-based: 1 is /dev/lp0). Arguments and result as PortOpen. */
KOVAPORT_API int KOVAPORT_CALL PortOpenNumber(int port, int reserved1, int reserved2, int reserved3,
                                              int reserved4, int reserved5, int reserved6,
                                              int reserved7, int flags) KOVAPORT_NOEXCEPT;

/* Closes the connection, if any. Returns 0. */
KOVAPORT_API int KOVAPORT_CALL PortClose(void) KOVAPORT_NOEXCEPT;

/* Writes count bytes as job number job. mode 1: return once the bytes have left the host
 * (delivered); mode 0: once the system accepted them. Returns the number of bytes accepted;
 * fewer than count means the write failed or stalled. A broken network connection is opened
 * again by the next write. */
KOVAPORT_API uint32_t KOVAPORT_CALL PortWrite(uint16_t job, uint32_t count, const void* bytes,
                                              int mode) KOVAPORT_NOEXCEPT;

/* Network delivery: when a write to a network printer (kind 13) counts as done. Acknowledged
 * (the default): over a connection kept open, once the printer's system acknowledged every
 * byte, without waiting for more; a reset found later (looked at without waiting before the next
 * write and at the close) is reported as KOVAPORT_E_UNCONFIRMED, and the acknowledged jobs are
 * never sent again. Confirmed: over a connection of its own per job, once the printer closed it
 * having read everything; a reset, or no close within the write stall timeout, fails the write
 * (nothing counted), so that the job goes again whole. A printer that ends every connection with
 * a reset cannot be confirmed. */
enum { KOVAPORT_DELIVERY_ACKNOWLEDGED = 0, KOVAPORT_DELIVERY_CONFIRMED = 1 };
/* Sets the calling thread's connection's network delivery, for its open connection from the next
 * write on and for later opens. Returns the mode in force before, or -1 (nothing changed) for
 * another value. */
KOVAPORT_API int KOVAPORT_CALL PortSetNetworkDelivery(int mode) KOVAPORT_NOEXCEPT;

/* The code of the last failed open or write (the list above), 0 when the last one succeeded;
 * KOVAPORT_E_UNCONFIRMED after a write or close that succeeded but found that the printer had
 * reset the connection after jobs it had acknowledged. */
KOVAPORT_API int KOVAPORT_CALL PortLastError(void) KOVAPORT_NOEXCEPT;

/* Reads at most max bytes into buffer, waiting up to the read timeout for the first byte.
 * Returns the number of bytes read, possibly 0; never more than max. */
KOVAPORT_API int KOVAPORT_CALL PortRead(void* buffer, int max) KOVAPORT_NOEXCEPT;

/* Error dialog (on at load): a failed open or write is reported through the message box
 * handler with the system's reason. Progress dialog (on at load): a long write shows a
 * progress bar on standard error when it is a terminal, or calls the progress handler. */
KOVAPORT_API void KOVAPORT_CALL PortErrorDialogOn(void) KOVAPORT_NOEXCEPT;
KOVAPORT_API void KOVAPORT_CALL PortErrorDialogOff(void) KOVAPORT_NOEXCEPT;
KOVAPORT_API void KOVAPORT_CALL PortProcessDialogOn(void) KOVAPORT_NOEXCEPT;
KOVAPORT_API void KOVAPORT_CALL PortProcessDialogOff(void) KOVAPORT_NOEXCEPT;

/* Serial line settings for the next serial open (and the open serial line, if any).
 * baud_index 0..15 (see the README's table of rates), byte_size 0 (8), 7 or 8, parity 0 none,
 * 1 odd, 2 even, stop_bits 0 (1), 1 or 2, dsr/cts hardware flow control 0 or 1, xon_xoff 0 or 1.
 * Returns 0 or KOVAPORT_E_SERIAL_SETTINGS. */
KOVAPORT_API int KOVAPORT_CALL PortSetSerial(int baud_index, int byte_size, int parity,
                                             int stop_bits, int dsr, int cts,
                                             int xon_xoff) KOVAPORT_NOEXCEPT;

/* Enumeration. A count call enumerates afresh; the name, path and address calls read the list
 * of the last count call. index is 0-based, or -1 for the list of all names separated by line
 * feeds. With a null buffer and size 0 they return the text's length without terminator; with
 * a buffer they write the text, terminated and cut to fit, in at most size bytes, and return
 * the whole text's length. An index out of range gives an empty text. */
KOVAPORT_API int KOVAPORT_CALL PortUSBCount(void) KOVAPORT_NOEXCEPT;
KOVAPORT_API int KOVAPORT_CALL PortNetCount(void) KOVAPORT_NOEXCEPT;
KOVAPORT_API int KOVAPORT_CALL PortUSBName(int index, char* buffer, int size) KOVAPORT_NOEXCEPT;
KOVAPORT_API int KOVAPORT_CALL PortUSBPath(int index, char* buffer, int size) KOVAPORT_NOEXCEPT;
KOVAPORT_API int KOVAPORT_CALL PortNetName(int index, char* buffer, int size) KOVAPORT_NOEXCEPT;
/* The text by which PortOpen kind 13 reaches printer index, in at most size bytes: its address,
 * or "#n" (its number in the list) when the address does not fit. */
KOVAPORT_API int KOVAPORT_CALL PortNetAddress(int index, char* buffer, int size) KOVAPORT_NOEXCEPT;

/* The serial number of USB printer index of the last count (its USB serial string, else the SN
 * field of its IEEE 1284 device ID; empty when it reports none). Buffer rules as PortUSBName. */
KOVAPORT_API int KOVAPORT_CALL PortUSBSerial(int index, char* buffer, int size) KOVAPORT_NOEXCEPT;

/* Why the last PortNetCount could not browse (no DNS-SD daemon answers, its library is not
 * installed); empty when it could. Buffer rules as PortUSBName, without an index. */
KOVAPORT_API int KOVAPORT_CALL PortNetProblem(char* buffer, int size) KOVAPORT_NOEXCEPT;

/* The print service's queues, the names kind 12 opens. PortQueueCount lists them afresh and
 * returns their number, or -1 when the service cannot be asked (PortLastError gives
 * KOVAPORT_E_QUEUE or KOVAPORT_E_LIBRARY, PortQueueProblem the reason, and the list is empty).
 * PortQueueName and PortQueueInfo (the queue's description, else its device; empty when
 * neither says more than its name) follow the buffer rules of PortUSBName; PortQueueDefault
 * gives the index of the default queue in the list, -1 when none is. */
KOVAPORT_API int KOVAPORT_CALL PortQueueCount(void) KOVAPORT_NOEXCEPT;
KOVAPORT_API int KOVAPORT_CALL PortQueueName(int index, char* buffer, int size) KOVAPORT_NOEXCEPT;
KOVAPORT_API int KOVAPORT_CALL PortQueueInfo(int index, char* buffer, int size) KOVAPORT_NOEXCEPT;
KOVAPORT_API int KOVAPORT_CALL PortQueueDefault(void) KOVAPORT_NOEXCEPT;
KOVAPORT_API int KOVAPORT_CALL PortQueueProblem(char* buffer, int size) KOVAPORT_NOEXCEPT;

/* Destinations: one text that names a printer and how to reach it, the same in every program
 * and binding (docs/connections.md has the grammar):
 *   file:PATH              a file, created or truncated (kind 10)
 *   dev:DEVICE, /dev/...   an existing device node, FIFO or file, never created (kind 0)
 *   tcp://HOST[:PORT]      a network printer, raw TCP, port 9100 by default (kind 13)
 *   net:N                  the n-th printer of the network list, made afresh (kind 13, "#N")
 *   usb:N                  the n-th USB printer, listed afresh (kind 11)
 *   usb:serial=SERIAL      the USB printer with that serial number, found at open (kind 11)
 *   queue:NAME, queue:     a print queue, or the default one (kind 12)
 *   com:N, serial:DEVICE   a serial port by number or device (kinds 4 to 6)
 *   lpt:N                  a parallel port by number (kinds 1 to 3, or 0 with its node)
 *   preview:DIR            drawn by the caller into DIR (kova, Python): the job goes to a file
 * tcp:// and net: take ?delivery=acknowledged|confirmed; com: and serial: take
 * ?baud=N&data=7|8&parity=none|odd|even&stop=1|2&flow=none|rtscts|dsrdtr|xonxoff. */
enum {
  KOVAPORT_DEST_FILE = 1,
  KOVAPORT_DEST_DEVICE = 2,
  KOVAPORT_DEST_NETWORK = 3,
  KOVAPORT_DEST_NETWORK_NUMBER = 4,
  KOVAPORT_DEST_USB = 5,
  KOVAPORT_DEST_USB_SERIAL = 6,
  KOVAPORT_DEST_QUEUE = 7,
  KOVAPORT_DEST_SERIAL = 8,
  KOVAPORT_DEST_PARALLEL = 9,
  KOVAPORT_DEST_PREVIEW = 10
};

/* The list a destination's number refers to, which its opener makes afresh before the open. */
enum { KOVAPORT_LIST_NONE = 0, KOVAPORT_LIST_USB = 1, KOVAPORT_LIST_NETWORK = 2 };

/* Network delivery a destination asks for: 0 when it names none (the connection's own). */
enum { KOVAPORT_DEST_DELIVERY_ACKNOWLEDGED = 1, KOVAPORT_DEST_DELIVERY_CONFIRMED = 2 };

#define KOVAPORT_DESTINATION_NAME_SIZE 4096
#define KOVAPORT_DESTINATION_ERROR_SIZE 512

/* A parsed destination: what PortOpen (or K_CreatePrn) is given, and the settings to make
 * first. An empty name is passed as a null one. */
typedef struct KovaPortDestination {
  int scheme; /* KOVAPORT_DEST_... */
  int kind;   /* the kind of PortOpen that reaches it */
  int number; /* the printer or port number of usb:, net:, com: and lpt:; 0 otherwise */
  int list;   /* KOVAPORT_LIST_...: the list to make afresh before opening */
  int serial; /* 1 when the text sets the serial line: PortSetSerial with the next 7 */
  int baud_index, byte_size, parity, stop_bits, dsr, cts, xon_xoff;
  int baud;     /* the rate in bits per second that baud_index stands for */
  int delivery; /* KOVAPORT_DEST_DELIVERY_..., 0 when not given */
  char name[KOVAPORT_DESTINATION_NAME_SIZE];   /* PortOpen's name: path, address, queue, ... */
  char error[KOVAPORT_DESTINATION_ERROR_SIZE]; /* why the text names no destination */
} KovaPortDestination;

/* Parses text into *destination. Returns 0, or KOVAPORT_E_BAD_NAME with the reason in
 * destination->error (the text, what is wrong and the forms that would do). */
KOVAPORT_API int KOVAPORT_CALL
PortParseDestination(const char* text, KovaPortDestination* destination) KOVAPORT_NOEXCEPT;

/* Parses text and opens it on the calling thread's connection: the list its number refers to,
 * its serial settings, then PortOpen. Returns 0 or a code of the list above: KOVAPORT_E_BAD_NAME
 * for a text that names no destination (its reason reported as a failed open's is),
 * KOVAPORT_E_UNSUPPORTED_KIND for preview:, which its caller draws. */
KOVAPORT_API int KOVAPORT_CALL PortOpenDestination(const char* text) KOVAPORT_NOEXCEPT;

/* The text of an error code of the list above (an empty text for 0 or an unknown code). */
KOVAPORT_API const char* KOVAPORT_CALL PortErrorText(int code) KOVAPORT_NOEXCEPT;

/* Message boxes: kind 0 warning, 1 information. The default writes "<title>: <text>" as one
 * line to standard error. A null handler restores the default. */
typedef void (*KovaPortMessageHandler)(void* user, const char* title, const char* text, int kind);
KOVAPORT_API void KOVAPORT_CALL PortSetMessageBoxHandler(KovaPortMessageHandler handler,
                                                         void* user) KOVAPORT_NOEXCEPT;

/* Progress of a long write: called with the bytes written so far and the job's size while the
 * progress dialog is on. A null handler restores the terminal progress bar. */
typedef void (*KovaPortProgressHandler)(void* user, uint16_t job, uint32_t done, uint32_t total);
KOVAPORT_API void KOVAPORT_CALL PortSetProgressHandler(KovaPortProgressHandler handler,
                                                       void* user) KOVAPORT_NOEXCEPT;

#if defined(__cplusplus)
}
#endif

#endif /* KOVAPORT_H */
