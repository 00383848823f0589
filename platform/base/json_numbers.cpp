/*
 * Logs the faults Get noted, in the order their members first went out of range.
 */
#include "platform/base/json_numbers.h"

#include "platform/log.h"

void JsonNumbers::Report(Log& log) const {
    for (const Fault& fault : faults_)
        log.Warning(file_ + ": \"" + fault.key + "\" is " + fault.value +
                    ", which is out of its range; using " + fault.fallback);
}
