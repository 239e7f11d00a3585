#include "story/StoryTypes.h"

void RegisterStoryTypes() {}
