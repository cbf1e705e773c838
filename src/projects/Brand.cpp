// The brand record and the user's initials.
#include "Brand.h"

TBrand Brand;
std::string UserInitials;
