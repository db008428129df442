-- Cluster-wide login roles used by Orvel. Idempotent: run before every install.
--   orvelperfil  session login of the desktop program; owns nothing, gets grants per database
--   externo      read-only reader of the personnel directory (dba_comum)
--   usupgweb     read-only reader of dbquorim
-- Creating or altering roles needs a superuser or a role with CREATEROLE; an installer without
-- that right keeps existing roles as they are and only warns.
-- orvelperfil gets its default password only when it is created: an installation may give it its
-- own (orvel-admin install --program-password) and installing again keeps that one.
DO $roles$
DECLARE
    v_pode boolean;
    r record;
BEGIN
    SELECT rolsuper OR rolcreaterole INTO v_pode FROM pg_roles WHERE rolname = current_user;
    FOR r IN
        SELECT * FROM (VALUES
            ('orvelperfil', '&mwQ8vRPzu2093!', true),
            ('externo', 'kv8605', false),
            ('usupgweb', '#4kp9w2rqx6ya51b%', false)) AS t(nome, senha, senhapropria)
    LOOP
        IF NOT v_pode THEN
            IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = r.nome) THEN
                RAISE EXCEPTION 'role % does not exist and % may not create roles', r.nome, current_user;
            END IF;
            RAISE WARNING 'role % left unchanged: % may not alter roles', r.nome, current_user;
            CONTINUE;
        END IF;
        IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = r.nome) THEN
            EXECUTE format('CREATE ROLE %I LOGIN PASSWORD %L', r.nome, r.senha);
        ELSIF NOT r.senhapropria THEN
            EXECUTE format('ALTER ROLE %I WITH PASSWORD %L', r.nome, r.senha);
        END IF;
        EXECUTE format('ALTER ROLE %I WITH LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE NOREPLICATION '
                       'NOBYPASSRLS INHERIT', r.nome);
    END LOOP;
END
$roles$;
