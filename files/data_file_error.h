#pragma once

#include <stdexcept>

namespace vantrel {

// A data file or picture the program cannot do without is missing or bad.
// The text names the file and the reason; the program reports it and ends.
class DataFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace vantrel
