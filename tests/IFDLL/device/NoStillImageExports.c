/* A loadable library that lacks the still-image functions. */
int StiSomethingElse(void) { return 0; }
