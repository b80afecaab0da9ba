#include "places/DescrittoriStandard.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace brevando::luoghi {

std::array<bool, 3> ApriDescrittoriStandardChiusi() {
    std::array<bool, 3> chiusi{};
    for (int fd = 0; fd < 3; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        chiusi[static_cast<std::size_t>(fd)] = true;
        // The descriptors below fd are open by now, so open() returns fd itself.
        const int nullo = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (nullo >= 0 && nullo != fd) {
            ::dup2(nullo, fd);
            ::close(nullo);
        }
    }
    return chiusi;
}

}  // namespace brevando::luoghi
