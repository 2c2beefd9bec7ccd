// A camera.
