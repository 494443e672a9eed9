// A file of one of ui/'s libraries that includes a header of the library
// above it, UPWARD_HEADER: it does not compile (../CMakeLists.txt).
#include UPWARD_HEADER
