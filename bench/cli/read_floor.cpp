// The floor of reading files as a whole process: for each path argument what a load cannot do
// without (open for reading, fstat, read the first chunk, read the last 128 bytes, close) and
// nothing else. compare_floor.sh times tarvo-cli info over the same paths against it.
//   cli_read_floor PATH...
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int main(int argc, char** argv) {
    unsigned char head[4096];
    unsigned char tail[128];
    for (int i = 1; i < argc; ++i) {
        int fd = open(argv[i], O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        if (fd < 0)
            continue;
        struct stat status;
        if (fstat(fd, &status) == 0) {
            (void)pread(fd, head, sizeof head, 0);
            if (status.st_size >= off_t(sizeof tail))
                (void)pread(fd, tail, sizeof tail, status.st_size - off_t(sizeof tail));
        }
        close(fd);
    }
    return 0;
}
