#include "support/unwritable_folder.h"

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <stdexcept>

namespace qorvane {

namespace {

// The thread's capabilities, in the two words the system keeps them in.
bool GetCapabilities(__user_cap_data_struct (&data)[2]) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capget, &header, data) == 0;
}

bool SetCapabilities(__user_cap_data_struct (&data)[2]) {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return ::syscall(SYS_capset, &header, data) == 0;
}

// Takes the right to write where permissions forbid out of the thread's effective set, or puts
// it back; true when it was there to take.
bool SetOverride(bool on) {
    __user_cap_data_struct data[2]{};
    if (!GetCapabilities(data)) return false;
    const uint32_t bit = 1u << CAP_DAC_OVERRIDE;
    if (!on && (data[0].effective & bit) == 0) return false;
    data[0].effective = on ? data[0].effective | bit : data[0].effective & ~bit;
    return SetCapabilities(data);
}

}  // namespace

UnwritableFolder::UnwritableFolder(std::string folder, Way way)
    : folder_(std::move(folder)), way_(way) {
    if (way_ == Way::Full) {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        ::sigaction(SIGXFSZ, &ignore, &tooLarge_);
        ::getrlimit(RLIMIT_FSIZE, &fileSize_);
        struct rlimit none = fileSize_;
        none.rlim_cur = 0;
        if (::setrlimit(RLIMIT_FSIZE, &none) != 0)
            throw std::runtime_error("cannot lower the file size limit");
        return;
    }
    struct stat st {};
    if (::stat(folder_.c_str(), &st) != 0 || ::chmod(folder_.c_str(), 0555) != 0)
        throw std::runtime_error("cannot make the folder read-only");
    mode_ = st.st_mode & 07777;
    putAsideOverride_ = SetOverride(false);
}

UnwritableFolder::~UnwritableFolder() {
    if (way_ == Way::Full) {
        ::setrlimit(RLIMIT_FSIZE, &fileSize_);
        ::sigaction(SIGXFSZ, &tooLarge_, nullptr);
        return;
    }
    if (putAsideOverride_) SetOverride(true);
    ::chmod(folder_.c_str(), mode_);
}

}  // namespace qorvane
