// Keeps the target linkable until the folder has its first source file.
