/* Counts heap allocations when preloaded into a process: every allocation call and the bytes it
   asked for. At exit, by exit() or by _exit(), the counts are written as one line
   "allocations=N bytes=M" to the file named by MALLOC_COUNTER_FILE. The calls go on to the C
   library's own allocator, so the process runs as it would without the counter. */
#define _GNU_SOURCE
#include <fcntl.h>
#include <stddef.h>
#include <stdlib.h>
#include <sys/syscall.h>
#include <unistd.h>

extern void* __libc_malloc(size_t size);
extern void* __libc_calloc(size_t count, size_t size);
extern void* __libc_realloc(void* block, size_t size);
extern void* __libc_memalign(size_t alignment, size_t size);
extern void __libc_free(void* block);

static unsigned long allocations;
static unsigned long bytes_asked;
static int reported;

static void note(size_t size) {
  allocations++;
  bytes_asked += size;
}

void* malloc(size_t size) {
  note(size);
  return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) {
  note(count * size);
  return __libc_calloc(count, size);
}

void* realloc(void* block, size_t size) {
  note(size);
  return __libc_realloc(block, size);
}

void free(void* block) {
  __libc_free(block);
}

void* memalign(size_t alignment, size_t size) {
  note(size);
  return __libc_memalign(alignment, size);
}

void* aligned_alloc(size_t alignment, size_t size) {
  return memalign(alignment, size);
}

int posix_memalign(void** result, size_t alignment, size_t size) {
  void* block = memalign(alignment, size);
  if (block == NULL) return 12; /* ENOMEM */
  *result = block;
  return 0;
}

void* valloc(size_t size) {
  return memalign((size_t)sysconf(_SC_PAGESIZE), size);
}

/* Decimal digits without the formatting functions of stdio, which may allocate themselves. */
static char* put_number(char* out, unsigned long value) {
  char digits[24];
  int count = 0;
  do {
    digits[count++] = (char)('0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (count > 0) *out++ = digits[--count];
  return out;
}

static char* put_text(char* out, const char* text) {
  while (*text != '\0') *out++ = *text++;
  return out;
}

static void report(void) {
  const char* path = getenv("MALLOC_COUNTER_FILE");
  char line[96];
  char* end = line;
  int file;
  if (reported || path == NULL) return;
  reported = 1;
  end = put_text(end, "allocations=");
  end = put_number(end, allocations);
  end = put_text(end, " bytes=");
  end = put_number(end, bytes_asked);
  *end++ = '\n';
  file = open(path, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (file < 0) return;
  if (write(file, line, (size_t)(end - line)) < 0) {
  }
  close(file);
}

__attribute__((destructor)) static void report_at_exit(void) {
  report();
}

void _exit(int status) {
  report();
  for (;;) syscall(SYS_exit_group, status);
}

void _Exit(int status) {
  _exit(status);
}
