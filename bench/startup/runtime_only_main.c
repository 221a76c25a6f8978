/* The label program's bytes written by a trivial C++ shared library (runtime_only.cpp): what a
 * program pays for loading the C++ runtime, the floor of any C++ library's start-up. Usage:
 * startup_runtime_only FILE */
static const char kJob[] = "N\r\nA10,10,0,2,1,1,N,\"Lot 2024-11-07 / Batch A17 / 1\"\r\nP1\r\n";

int runtime_only_write(const char* path, const char* bytes, unsigned long length);

int main(int argc, char** argv) {
  return argc < 2 || runtime_only_write(argv[1], kJob, sizeof kJob - 1);
}
