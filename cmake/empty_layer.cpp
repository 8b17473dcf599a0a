// A layer whose folder holds no code yet still builds as an (empty) library.
