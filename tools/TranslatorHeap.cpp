// The heap of the command-line translator. A translation allocates millions of small tree nodes, strings and table
// entries and frees most of them only at its end. jemalloc, linked into the program, takes over malloc for the whole
// process (the translator module included) and reads this variable when it starts: its memory comes in 2 MiB pages
// (one page fault where 4 KiB pages take 512) and is kept until the program exits instead of being handed back and
// faulted in again between the passes.
extern "C" {
extern const char* malloc_conf;
const char* malloc_conf = "thp:always,metadata_thp:always,dirty_decay_ms:-1,muzzy_decay_ms:-1";
}
