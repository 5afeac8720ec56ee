#pragma once

// The camera steps that the developer map and world scenes share: moves by 200 points at 400 a second, and zoom
// steps of 0.1 that leave the view rectangle as it is.
namespace camerasteps {

void moveByX();
void negativeMoveByX();
void moveByY();
void negativeMoveByY();
void zoomIn();
void zoomOut();

}  // namespace camerasteps
