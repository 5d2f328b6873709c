/*
 * The out-of-line destructor for the abstract key/value source.
 */
#include "KeyValueSource.h"

namespace Quorvane {

KeyValueSource::~KeyValueSource() = default;

} // namespace Quorvane
