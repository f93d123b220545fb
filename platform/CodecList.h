#pragma once
#include <QString>
#include <vector>

namespace vx::platform {

struct CodecDriver {
    QString shortName;
    QString longName;
    QString details; // the other text fields of the driver's details
    bool enabled = true;
};

// The installed audio decoders, disabled ones included, in the order the system lists them.
class CodecList {
public:
    virtual ~CodecList() = default;
    virtual std::vector<CodecDriver> Drivers() = 0;
};

} // namespace vx::platform
