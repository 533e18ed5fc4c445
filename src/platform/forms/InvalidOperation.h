#ifndef VARN_PLATFORM_INVALIDOPERATION_H
#define VARN_PLATFORM_INVALIDOPERATION_H

#include "core/Exception.h"

// An operation that the form's state does not allow, such as a modal run of
// a form that is already visible.
class EInvalidOperation : public Exception
{
public:
    using Exception::Exception;
};

#endif
