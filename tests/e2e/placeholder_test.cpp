// Placeholder until the first end-to-end tests land.
