# The system libraries of the Windows kinds: Winsock (network printers), the print spooler
# (queues) and SetupAPI (USB printers). The DNS-SD interface of dnsapi.dll is loaded at run time,
# where the system has it.
target_link_libraries(kovaport_core PUBLIC ws2_32 winspool setupapi)
