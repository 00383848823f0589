// The comment rows of a video card: the card template calls this to give each card its own
// batches of comments, shown in the comments panel (BuildCommentsPanel in areas.h).
#pragma once

class GameObject;

// Adds the VideoComments of a card, with the template of its comment rows.
void AttachVideoComments(GameObject& card);
