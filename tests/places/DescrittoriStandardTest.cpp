#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "places/DescrittoriStandard.h"

using namespace brevando::luoghi;

namespace {

// In a child process, since the test's own streams must stay as they are: with
// descriptors 0 and 2 closed, the next file opened must not take their numbers.
// The child reports through its exit status.
TEST(DescrittoriStandard, ChiusiApertiSuDevNull) {
    const pid_t figlio = ::fork();
    if (figlio == 0) {
        ::close(0);
        ::close(2);
        const auto chiusi = ApriDescrittoriStandardChiusi();
        if (!chiusi[0] || chiusi[1] || !chiusi[2])
            ::_exit(1);
        // 0 reads (and finds nothing), 2 writes.
        char c = 0;
        if (::read(0, &c, 1) != 0 || ::write(2, "x", 1) != 1)
            ::_exit(2);
        const int file = ::open("/proc/self/exe", O_RDONLY);
        ::_exit(file > 2 ? 0 : 3);
    }
    int stato = -1;
    ASSERT_EQ(::waitpid(figlio, &stato, 0), figlio);
    ASSERT_TRUE(WIFEXITED(stato));
    EXPECT_EQ(WEXITSTATUS(stato), 0);
    // Nothing is closed here: nothing changes.
    EXPECT_EQ(ApriDescrittoriStandardChiusi(), (std::array<bool, 3>{}));
}

}  // namespace
